/* The binary interface between a host and an in-process control library.
 *
 * It is the only thing the program and a control library share: plain C types,
 * reference-counted interfaces laid out as tables of function pointers, results
 * as 32-bit codes. No C++ type crosses it, so either side may be built apart.
 *
 * Rules every interface follows:
 * - Every interface starts with QueryInterface, AddRef and Release. An object
 *   lives while it holds a reference; QueryInterface and every getter that hands
 *   out an interface add one that the receiver releases.
 * - An interface pointer is a pointer to a struct whose first member is its
 *   table, so it can be passed wherever a VxUnknown* is expected.
 * - All calls happen on the host's user-interface thread.
 * - Text is UTF-8. Text handed into a call stays the caller's; text handed out
 *   (a VX_VT_STRING result) is allocated with malloc and freed by the receiver,
 *   usually through vxVariantClear.
 *
 * A control library exports, with C linkage, the four entry points of an
 * in-process server, DllRegisterServer, DllUnregisterServer, DllGetClassObject
 * and DllCanUnloadNow (their types are at the end), and, optionally:
 * - VX_MODULE_INFO_SYMBOL: a VxModuleInfo describing the library (its version
 *   block), read without calling anything;
 * - VX_SET_REGISTRY_SYMBOL: a setter naming the registry file that
 *   DllRegisterServer and DllUnregisterServer write. The host calls it before
 *   either; a library never told uses the per-user registry,
 *   $XDG_CONFIG_HOME/Vantorix/components.reg (with $HOME/.config when
 *   XDG_CONFIG_HOME is unset or empty).
 *
 * The registry is a UTF-8 text file, one class per line, fields separated by a
 * tab: the word "class", the class id, the ProgID, the library id, the
 * library's absolute path (the rest of the line). Other lines are ignored by
 * readers and kept by writers. Writers replace the file atomically. The
 * helpers at the end of this header read and write it, so that both sides of
 * the boundary agree on every byte.
 */
#ifndef VANTORIX_PLATFORM_COMPONENT_COMPONENTABI_H
#define VANTORIX_PLATFORM_COMPONENT_COMPONENTABI_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VX_ABI_VERSION 1u

/* ---- Results ------------------------------------------------------------ */

typedef int32_t VxResult;

#define VX_OK ((VxResult)0)
#define VX_FALSE ((VxResult)1)
#define VX_E_NOTIMPL ((VxResult)0x80004001u)
#define VX_E_NOINTERFACE ((VxResult)0x80004002u)
#define VX_E_POINTER ((VxResult)0x80004003u)
#define VX_E_FAIL ((VxResult)0x80004005u)
#define VX_E_UNEXPECTED ((VxResult)0x8000FFFFu)
#define VX_E_OUTOFMEMORY ((VxResult)0x8007000Eu)
#define VX_E_INVALIDARG ((VxResult)0x80070057u)
/* A property bag holds no value under the name asked for. */
#define VX_E_NOTFOUND ((VxResult)0x80070490u)
#define VX_E_MEMBERNOTFOUND ((VxResult)0x80020003u)
#define VX_E_TYPEMISMATCH ((VxResult)0x80020005u)
#define VX_E_NOAGGREGATION ((VxResult)0x80040110u)
#define VX_E_CLASSNOTAVAILABLE ((VxResult)0x80040111u)
/* The registry could not be read or written. */
#define VX_E_REGISTRY ((VxResult)0x80040150u)
#define VX_E_NOCONNECTION ((VxResult)0x80040200u)

#define VX_SUCCEEDED(result) ((VxResult)(result) >= 0)
#define VX_FAILED(result) ((VxResult)(result) < 0)

/* ---- Identity ----------------------------------------------------------- */

typedef struct VxGuid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
} VxGuid;

/* Length of a GUID as text, braces included, without the terminating NUL. */
#define VX_GUID_TEXT_LENGTH 38

static inline int vxGuidEqual(const VxGuid* a, const VxGuid* b) {
  int i;
  if (a->data1 != b->data1 || a->data2 != b->data2 || a->data3 != b->data3) return 0;
  for (i = 0; i < 8; ++i) {
    if (a->data4[i] != b->data4[i]) return 0;
  }
  return 1;
}

/* Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case) and a NUL into
 * text, which holds at least VX_GUID_TEXT_LENGTH + 1 bytes. */
static inline void vxGuidToText(const VxGuid* guid, char* text) {
  snprintf(text, VX_GUID_TEXT_LENGTH + 1, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
           (unsigned)guid->data1, (unsigned)guid->data2, (unsigned)guid->data3,
           (unsigned)guid->data4[0], (unsigned)guid->data4[1], (unsigned)guid->data4[2],
           (unsigned)guid->data4[3], (unsigned)guid->data4[4], (unsigned)guid->data4[5],
           (unsigned)guid->data4[6], (unsigned)guid->data4[7]);
}

static inline int vxHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* Reads exactly length characters of text in the form vxGuidToText writes
 * (either letter case). Returns 1 and fills guid, or 0 and leaves it alone. */
static inline int vxGuidFromText(const char* text, size_t length, VxGuid* guid) {
  /* Positions of the 32 hex digits inside the braces and dashes. */
  static const unsigned char digitAt[32] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12,
                                            13, 15, 16, 17, 18, 20, 21, 22, 23, 25, 26,
                                            27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  unsigned char nibbles[32];
  int i;
  if (length != VX_GUID_TEXT_LENGTH || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
      text[14] != '-' || text[19] != '-' || text[24] != '-') {
    return 0;
  }
  for (i = 0; i < 32; ++i) {
    int value = vxHexDigit(text[digitAt[i]]);
    if (value < 0) return 0;
    nibbles[i] = (unsigned char)value;
  }
  guid->data1 = 0;
  for (i = 0; i < 8; ++i) guid->data1 = (guid->data1 << 4) | nibbles[i];
  guid->data2 =
      (uint16_t)((nibbles[8] << 12) | (nibbles[9] << 8) | (nibbles[10] << 4) | nibbles[11]);
  guid->data3 =
      (uint16_t)((nibbles[12] << 12) | (nibbles[13] << 8) | (nibbles[14] << 4) | nibbles[15]);
  for (i = 0; i < 8; ++i)
    guid->data4[i] = (uint8_t)((nibbles[16 + 2 * i] << 4) | nibbles[17 + 2 * i]);
  return 1;
}

/* Interface ids of the interfaces below. */
#define VX_IID_UNKNOWN                               \
  {                                                  \
    0x00000000u, 0x0000, 0x0000, {                   \
      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 \
    }                                                \
  }
#define VX_IID_CLASSFACTORY                          \
  {                                                  \
    0x00000001u, 0x0000, 0x0000, {                   \
      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 \
    }                                                \
  }
#define VX_IID_DISPATCH                              \
  {                                                  \
    0x00020400u, 0x0000, 0x0000, {                   \
      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 \
    }                                                \
  }
#define VX_IID_PICTURE                               \
  {                                                  \
    0x7BF80980u, 0xBF32, 0x101A, {                   \
      0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB \
    }                                                \
  }
#define VX_IID_CONTROL                               \
  {                                                  \
    0x5C3A1E01u, 0x2B7D, 0x4F0E, {                   \
      0x9A, 0x61, 0x3D, 0x0B, 0x7E, 0x52, 0xC4, 0x10 \
    }                                                \
  }
#define VX_IID_CONTROLSITE                           \
  {                                                  \
    0x5C3A1E02u, 0x2B7D, 0x4F0E, {                   \
      0x9A, 0x61, 0x3D, 0x0B, 0x7E, 0x52, 0xC4, 0x10 \
    }                                                \
  }
#define VX_IID_PROPERTYBAG                           \
  {                                                  \
    0x5C3A1E03u, 0x2B7D, 0x4F0E, {                   \
      0x9A, 0x61, 0x3D, 0x0B, 0x7E, 0x52, 0xC4, 0x10 \
    }                                                \
  }

/* ---- Values ------------------------------------------------------------- */

typedef int32_t VxDispId;

enum {
  VX_VT_EMPTY = 0,
  VX_VT_I2 = 2,
  VX_VT_I4 = 3,
  VX_VT_R4 = 4,
  VX_VT_STRING = 8,
  VX_VT_BOOL = 11,
  VX_VT_UNKNOWN = 13,
  /* Or-ed with VX_VT_I2: the value is reached through pointer, and the callee
   * may write it. */
  VX_VT_BYREF = 0x4000
};

/* Booleans are 16-bit: true is -1, false is 0. */
#define VX_VARIANT_TRUE ((int16_t)-1)
#define VX_VARIANT_FALSE ((int16_t)0)

struct VxUnknown;

typedef struct VxVariant {
  uint16_t vt;
  union {
    int16_t i2;
    int32_t i4;
    float r4;
    int16_t boolean;
    char* string;             /* VX_VT_STRING: UTF-8, NUL-terminated, malloc'd */
    struct VxUnknown* object; /* VX_VT_UNKNOWN: may be NULL ("nothing") */
    int16_t* i2Ref;           /* VX_VT_I2 | VX_VT_BYREF */
  } value;
} VxVariant;

/* ---- Interfaces --------------------------------------------------------- */

typedef struct VxUnknown VxUnknown;
typedef struct VxUnknownVtbl {
  VxResult (*QueryInterface)(VxUnknown* self, const VxGuid* iid, void** out);
  uint32_t (*AddRef)(VxUnknown* self);
  uint32_t (*Release)(VxUnknown* self);
} VxUnknownVtbl;
struct VxUnknown {
  const VxUnknownVtbl* vtbl;
};

/* Frees what the variant owns (its text, its reference) and empties it. */
static inline void vxVariantClear(VxVariant* variant) {
  if (variant->vt == VX_VT_STRING) {
    free(variant->value.string);
  } else if (variant->vt == VX_VT_UNKNOWN && variant->value.object != NULL) {
    variant->value.object->vtbl->Release(variant->value.object);
  }
  variant->vt = VX_VT_EMPTY;
  variant->value.i4 = 0;
}

/* Makes one instance of a class. */
typedef struct VxClassFactory VxClassFactory;
typedef struct VxClassFactoryVtbl {
  VxResult (*QueryInterface)(VxClassFactory* self, const VxGuid* iid, void** out);
  uint32_t (*AddRef)(VxClassFactory* self);
  uint32_t (*Release)(VxClassFactory* self);
  /* outer must be NULL (VX_E_NOAGGREGATION otherwise). */
  VxResult (*CreateInstance)(VxClassFactory* self, VxUnknown* outer, const VxGuid* iid, void** out);
  /* A non-zero lock keeps the library loaded; each lock needs its unlock. */
  VxResult (*LockServer)(VxClassFactory* self, int32_t lock);
} VxClassFactoryVtbl;
struct VxClassFactory {
  const VxClassFactoryVtbl* vtbl;
};

/* Kinds of VxDispatch.Invoke call. */
enum {
  VX_INVOKE_METHOD = 1,
  VX_INVOKE_PROPERTYGET = 2,
  VX_INVOKE_PROPERTYPUT = 4,    /* let: a value */
  VX_INVOKE_PROPERTYPUTREF = 8, /* set: an object reference */
};

/* Late-bound access by dispatch id: properties of a control, and events
 * raised into a host's sink (as VX_INVOKE_METHOD calls). */
typedef struct VxDispatch VxDispatch;
typedef struct VxDispatchVtbl {
  VxResult (*QueryInterface)(VxDispatch* self, const VxGuid* iid, void** out);
  uint32_t (*AddRef)(VxDispatch* self);
  uint32_t (*Release)(VxDispatch* self);
  /* A put takes its value from args[0]; a get writes result, which the caller
   * passes empty and clears afterwards. Unknown members give
   * VX_E_MEMBERNOTFOUND, values of the wrong type VX_E_TYPEMISMATCH. */
  VxResult (*Invoke)(VxDispatch* self, VxDispId member, uint16_t kind, VxVariant* args,
                     uint32_t argCount, VxVariant* result);
} VxDispatchVtbl;
struct VxDispatch {
  const VxDispatchVtbl* vtbl;
};

/* Ambient properties a site answers through GetAmbient. */
#define VX_DISPID_AMBIENT_USERMODE ((VxDispId)-709)

/* The container's side of one hosted control. */
typedef struct VxControlSite VxControlSite;
typedef struct VxControlSiteVtbl {
  VxResult (*QueryInterface)(VxControlSite* self, const VxGuid* iid, void** out);
  uint32_t (*AddRef)(VxControlSite* self);
  uint32_t (*Release)(VxControlSite* self);
  /* VX_DISPID_AMBIENT_USERMODE gives a VX_VT_BOOL: true while the host runs,
   * false while it is being designed. */
  VxResult (*GetAmbient)(VxControlSite* self, VxDispId ambient, VxVariant* result);
  /* The control's property of that dispatch id changed. */
  void (*OnPropertyChanged)(VxControlSite* self, VxDispId member);
  /* The control set its own size (twips). */
  void (*OnExtentChanged)(VxControlSite* self, int32_t widthTwips, int32_t heightTwips);
  /* The screen's twips per pixel. */
  VxResult (*GetTwipsPerPixel)(VxControlSite* self, float* x, float* y);
} VxControlSiteVtbl;
struct VxControlSite {
  const VxControlSiteVtbl* vtbl;
};

/* Named values a control loads from and saves to. */
typedef struct VxPropertyBag VxPropertyBag;
typedef struct VxPropertyBagVtbl {
  VxResult (*QueryInterface)(VxPropertyBag* self, const VxGuid* iid, void** out);
  uint32_t (*AddRef)(VxPropertyBag* self);
  uint32_t (*Release)(VxPropertyBag* self);
  /* Fills result (passed empty) or answers VX_E_NOTFOUND. */
  VxResult (*Read)(VxPropertyBag* self, const char* name, VxVariant* result);
  /* Stores a copy of value (adding a reference to an object). */
  VxResult (*Write)(VxPropertyBag* self, const char* name, const VxVariant* value);
} VxPropertyBagVtbl;
struct VxPropertyBag {
  const VxPropertyBagVtbl* vtbl;
};

/* A picture: a handle naming it, and its pixels so that a library can draw it
 * without sharing code with its owner. */
typedef struct VxPicture VxPicture;
typedef struct VxPictureVtbl {
  VxResult (*QueryInterface)(VxPicture* self, const VxGuid* iid, void** out);
  uint32_t (*AddRef)(VxPicture* self);
  uint32_t (*Release)(VxPicture* self);
  /* Non-zero, unique among the pictures of a process while the picture lives. */
  VxResult (*GetHandle)(VxPicture* self, uint32_t* handle);
  /* 0xAARRGGBB, row by row from the top left; valid while the picture lives. */
  VxResult (*GetPixels)(VxPicture* self, int32_t* width, int32_t* height, const uint32_t** argb);
} VxPictureVtbl;
struct VxPicture {
  const VxPictureVtbl* vtbl;
};

/* What a container calls on a control: its lifecycle and its events. */
typedef struct VxControl VxControl;
typedef struct VxControlVtbl {
  VxResult (*QueryInterface)(VxControl* self, const VxGuid* iid, void** out);
  uint32_t (*AddRef)(VxControl* self);
  uint32_t (*Release)(VxControl* self);
  /* Before anything else; NULL detaches the site before the last release. */
  VxResult (*SetSite)(VxControl* self, VxControlSite* site);
  /* A new instance placed in a designer. */
  VxResult (*InitNew)(VxControl* self);
  /* An instance loaded from a saved layout. */
  VxResult (*Load)(VxControl* self, VxPropertyBag* bag);
  VxResult (*Save)(VxControl* self, VxPropertyBag* bag);
  /* The container resizes the control (twips); the control may answer through
   * VxControlSite.OnExtentChanged. */
  VxResult (*SetExtent)(VxControl* self, int32_t widthTwips, int32_t heightTwips);
  VxResult (*GetExtent)(VxControl* self, int32_t* widthTwips, int32_t* heightTwips);
  /* Connects sink to the event interface eventIid; events arrive as
   * VX_INVOKE_METHOD calls by dispatch id, synchronously. */
  VxResult (*Advise)(VxControl* self, const VxGuid* eventIid, VxDispatch* sink, uint32_t* cookie);
  VxResult (*Unadvise)(VxControl* self, uint32_t cookie);
} VxControlVtbl;
struct VxControl {
  const VxControlVtbl* vtbl;
};

/* ---- Description of a library -------------------------------------------- */

enum { VX_VERSION_SELFREGISTER = 1 };

typedef struct VxVersionInfo {
  const char* productName;
  const char* originalFilename;
  const char* fileDescription;
  uint16_t fileVersion[4];
  uint32_t flags;
} VxVersionInfo;

typedef struct VxModuleInfo {
  uint32_t abiVersion; /* VX_ABI_VERSION of the header the library was built with */
  const VxVersionInfo* version;
} VxModuleInfo;

/* ---- Entry points of a library -------------------------------------------- */

typedef VxResult (*VxDllRegisterServerFn)(void);
typedef VxResult (*VxDllUnregisterServerFn)(void);
/* Hands out the class object (a VxClassFactory) of classId;
 * VX_E_CLASSNOTAVAILABLE for a class the library does not serve. */
typedef VxResult (*VxDllGetClassObjectFn)(const VxGuid* classId, const VxGuid* iid, void** out);
/* VX_OK when no object of the library lives and no lock is held. */
typedef VxResult (*VxDllCanUnloadNowFn)(void);
/* Path of the registry file; NULL or "" returns to the per-user one. */
typedef void (*VxSetRegistryPathFn)(const char* path);

#define VX_MODULE_INFO_SYMBOL "VxModule"
#define VX_SET_REGISTRY_SYMBOL "VxSetRegistryPath"

/* ---- The registry file ------------------------------------------------- */

/* Where the per-user registry lives under the configuration folder. */
#define VX_REGISTRY_NAME "Vantorix/components.reg"
/* The first line a writer puts into a new registry. */
#define VX_REGISTRY_COMMENT \
  "# Component registry: class, class id, ProgID, library id, library path"
/* A registry holds a few lines; a larger file is refused rather than read,
 * whatever it is. */
#define VX_REGISTRY_MAX_BYTES ((size_t)1024 * 1024)

/* Writes the per-user registry path, $XDG_CONFIG_HOME/Vantorix/components.reg
 * (with $HOME/.config when XDG_CONFIG_HOME is unset or empty), into path as
 * snprintf does (at most size bytes, NUL included). Returns the length the path
 * needs without its NUL, or 0 when neither variable names a folder. */
static inline size_t vxRegistryDefaultPath(char* path, size_t size) {
  const char* config = getenv("XDG_CONFIG_HOME");
  const char* home = getenv("HOME");
  int length;
  if (config != NULL && config[0] != '\0') {
    length = snprintf(path, size, "%s/%s", config, VX_REGISTRY_NAME);
  } else if (home != NULL && home[0] != '\0') {
    length = snprintf(path, size, "%s/.config/%s", home, VX_REGISTRY_NAME);
  } else {
    return 0;
  }
  return length > 0 ? (size_t)length : 0;
}

static inline int vxEqualNoCaseAscii(const char* a, size_t aLength, const char* b, size_t bLength) {
  size_t i;
  if (aLength != bLength) return 0;
  for (i = 0; i < aLength; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = (char)(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = (char)(y - 'A' + 'a');
    if (x != y) return 0;
  }
  return 1;
}

/* One line of the registry cut at its first four tabs: fields[0..count-1]
 * each ended by a tab, and the rest of the line after them. A trailing CR
 * (a line end from another system) is not part of the line. */
typedef struct VxRegistryFields {
  const char* field[4];
  size_t length[4];
  size_t count;
  const char* rest;
  size_t restLength;
} VxRegistryFields;

static inline VxRegistryFields vxRegistrySplitLine(const char* line, size_t length) {
  VxRegistryFields cut;
  memset(&cut, 0, sizeof cut);
  if (length > 0 && line[length - 1] == '\r') --length;
  while (cut.count < 4) {
    const char* tab = length > 0 ? (const char*)memchr(line, '\t', length) : NULL;
    if (tab == NULL) break;
    cut.field[cut.count] = line;
    cut.length[cut.count] = (size_t)(tab - line);
    ++cut.count;
    length -= (size_t)(tab - line) + 1;
    line = tab + 1;
  }
  cut.rest = line;
  cut.restLength = length;
  return cut;
}

/* A well-formed class line, its text pointing into the line read. */
typedef struct VxRegistryClass {
  VxGuid classId;
  const char* progId;
  size_t progIdLength;
  VxGuid libraryId;
  const char* library; /* absolute path */
  size_t libraryLength;
} VxRegistryClass;

/* Returns 1 and fills entry for a class line; 0 for anything else (junk, a
 * comment, a bad GUID, an empty ProgID or one with a blank, a relative path,
 * a NUL or a line end inside the ProgID or the path), leaving entry alone. */
static inline int vxRegistryParseLine(const char* line, size_t length, VxRegistryClass* entry) {
  const VxRegistryFields cut = vxRegistrySplitLine(line, length);
  VxGuid classId, libraryId;
  if (cut.count != 4 || cut.length[0] != 5 || memcmp(cut.field[0], "class", 5) != 0 ||
      !vxGuidFromText(cut.field[1], cut.length[1], &classId) || cut.length[2] == 0 ||
      memchr(cut.field[2], ' ', cut.length[2]) != NULL ||
      memchr(cut.field[2], '\0', cut.length[2]) != NULL ||
      memchr(cut.field[2], '\r', cut.length[2]) != NULL ||
      memchr(cut.field[2], '\n', cut.length[2]) != NULL ||
      !vxGuidFromText(cut.field[3], cut.length[3], &libraryId) || cut.restLength == 0 ||
      cut.rest[0] != '/' || memchr(cut.rest, '\0', cut.restLength) != NULL ||
      memchr(cut.rest, '\r', cut.restLength) != NULL ||
      memchr(cut.rest, '\n', cut.restLength) != NULL) {
    return 0;
  }
  entry->classId = classId;
  entry->progId = cut.field[2];
  entry->progIdLength = cut.length[2];
  entry->libraryId = libraryId;
  entry->library = cut.rest;
  entry->libraryLength = cut.restLength;
  return 1;
}

/* Whether a line is a class line that names the class id or the ProgID (ASCII
 * letter case ignored), well-formed otherwise or not: registering a class
 * replaces every such line, and unregistering it removes them all. */
static inline int vxRegistryLineNames(const char* line, size_t length, const VxGuid* classId,
                                      const char* progId, size_t progIdLength) {
  const VxRegistryFields cut = vxRegistrySplitLine(line, length);
  VxGuid lineClass;
  if (cut.count < 3 || cut.length[0] != 5 || memcmp(cut.field[0], "class", 5) != 0) return 0;
  if (vxGuidFromText(cut.field[1], cut.length[1], &lineClass) && vxGuidEqual(&lineClass, classId))
    return 1;
  return vxEqualNoCaseAscii(cut.field[2], cut.length[2], progId, progIdLength);
}

/* Writes the class line (without a line end) into text as snprintf does and
 * returns the length it needs without its NUL; 0, writing nothing, for a ProgID
 * or a path that no line could carry back (a line end in either, a tab or a
 * blank in the ProgID, an empty ProgID, a relative path). */
static inline size_t vxRegistryFormatLine(char* text, size_t size, const VxGuid* classId,
                                          const char* progId, const VxGuid* libraryId,
                                          const char* library) {
  char classText[VX_GUID_TEXT_LENGTH + 1];
  char libraryText[VX_GUID_TEXT_LENGTH + 1];
  int length;
  if (progId[0] == '\0' || strpbrk(progId, "\t \r\n") != NULL || library[0] != '/' ||
      strpbrk(library, "\r\n") != NULL) {
    return 0;
  }
  vxGuidToText(classId, classText);
  vxGuidToText(libraryId, libraryText);
  length = snprintf(text, size, "class\t%s\t%s\t%s\t%s", classText, progId, libraryText, library);
  return length > 0 ? (size_t)length : 0;
}

#ifdef __cplusplus
}

/* C++ conveniences, compiled into each side on its own: nothing here crosses
 * the boundary. */
#include <utility>

/* Owns one reference to an interface. */
template <class Interface>
class VxRef {
 public:
  VxRef() = default;
  /* Takes over a reference the caller already owns. */
  static VxRef adopt(Interface* pointer) {
    VxRef ref;
    ref.pointer_ = pointer;
    return ref;
  }
  /* Adds a reference of its own. */
  static VxRef share(Interface* pointer) {
    if (pointer != nullptr) pointer->vtbl->AddRef(pointer);
    return adopt(pointer);
  }
  VxRef(const VxRef& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr) pointer_->vtbl->AddRef(pointer_);
  }
  VxRef(VxRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  VxRef& operator=(VxRef other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~VxRef() { reset(); }

  /* Releases last, so that a release running code that reaches this VxRef
   * finds it already empty. */
  void reset() {
    if (Interface* old = std::exchange(pointer_, nullptr)) old->vtbl->Release(old);
  }
  Interface* get() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  /* Where a call that hands out a reference writes it. */
  void** out() {
    reset();
    return reinterpret_cast<void**>(&pointer_);
  }

 private:
  Interface* pointer_ = nullptr;
};

/* The interface iid of object, or an empty VxRef. */
template <class To, class From>
VxRef<To> vxQuery(From* object, const VxGuid& iid) {
  VxRef<To> result;
  if (object != nullptr && VX_FAILED(object->vtbl->QueryInterface(object, &iid, result.out()))) {
    result.reset();
  }
  return result;
}
#endif

#endif

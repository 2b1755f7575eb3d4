/*
 * Two plain counters, live objects and host locks; free needs both at zero, and unlock stops at
 * zero.
 */
#include "trayctl/ServerLock.h"

namespace kestrine::ServerLock {
namespace {

long objects = 0;
long locks = 0;

}  // namespace

void objectCreated() {
  ++objects;
}
void objectDestroyed() {
  --objects;
}
void lock() {
  ++locks;
}
void unlock() {
  if (locks > 0) --locks;
}
bool free() {
  return objects == 0 && locks == 0;
}

}  // namespace kestrine::ServerLock

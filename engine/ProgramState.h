#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/IEwindows.h"
#include "engine/KeyedCollection.h"

namespace vantorix {

// The program-wide variables and lookup tables, owned once for the whole run.
struct ProgramState {
  std::int32_t nWait = 0;
  std::int32_t nHits = 0;
  std::int32_t nHmin = 0;
  std::int32_t nHmax = 0;
  std::int32_t nLmin = 0;
  std::int32_t nLmax = 0;
  std::string sWavFile;
  std::string sKillFile;
  std::string sDontFile;
  std::string sLngFile;

  // The browser title text the survey looks for: txtTitre's text once the
  // user has committed it, so that the texts passed through while retyping it
  // never take effect.
  std::string sBrowserText;
  // A list path whose file was there but did not load whole: it is never
  // written over while the list keeps that path. Empty when none.
  std::string sKillFileNotWhole;
  std::string sDontFileNotWhole;

  // Sizes of windows to shoot at once; item 1.
  KeyedCollection<std::int32_t> colKill;
  // Titles of windows to spare; item "no".
  KeyedCollection<std::string> colDont;
  // Handle keys of windows that carry a countdown marker; item 1.
  KeyedCollection<std::int32_t> colMarked;
  // The latest survey; empty until the first one ran.
  std::shared_ptr<IEwindows> colIEwindows;
};

}  // namespace vantorix

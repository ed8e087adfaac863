#pragma once
// The stage every input of the stage fuzz targets starts from: the defaults of
// a new stage on a grid of one cell and without variable names. Building the
// default 20 x 15 grids and 1000 names afresh for each input would take most
// of the fuzzing time, since every cell and name is a record of its own;
// copying this one costs little and leaves each input the same state to start
// from (a load replaces the grids and the names anyway).
#include "datamodel/globals.h"

inline const cStage& FuzzStartStage() {
  static const cStage s_Stage = [] {
    cStage s;
    s.SetSize(1, 1, 0, 0);
    s.m_VarNames.clear();
    return s;
  }();
  return s_Stage;
}

#pragma once
// cEdMove: parameters of the movement commands (straight, ground turn-back,
// circle, charge, homing, off-screen escape, stop, warp). One layout serves all
// of them; some fields change meaning for the circle and the warp.
#include <cstdint>

#include "foundation/record.h"

class cEdMove : public cSerialRecord {
 public:
  int8_t m_DirMode = 0;
  int8_t m_Direction = 0;
  int16_t m_Angle = 0;
  int16_t m_AnglePerClone = 0;
  int8_t m_MirrorRotation = 1;
  int8_t m_UseTargetX = 1;
  int8_t m_UseTargetY = 1;
  int16_t m_TargetXBl = 0;
  int16_t m_TargetYBl = 0;
  int16_t m_TargetXDot = 0;
  int16_t m_TargetYDot = 0;
  int8_t m_TargetMode = 0;
  int8_t m_UntilTarget = 1;
  int8_t m_NoMoveX = 0;
  int8_t m_NoMoveY = 0;
  int8_t m_MirrorX = 1;
  int8_t m_MirrorY = 0;
  int8_t m_ReverseOnTurn = 1;
  int8_t m_NoJitter = 0;
  int8_t m_KeepFacing = 0;
  int8_t m_SetMode = 0;
  int16_t m_Speed = 10;
  int16_t m_SpeedPerClone = 0;
  int16_t m_Distance = 0;
  int16_t m_DistancePerClone = 0;
  int8_t m_DistanceUnit = 0;
  int16_t m_Homing = 0;
  int16_t m_HomingPerClone = 0;
  int8_t m_Inertia = 0;
  int16_t m_MaxSpeed = 0;
  double m_TurnFactor = 1.0;
  int8_t m_NoMoveAnime = 0;
  int8_t m_Target = 0;

  cEdMove();
  cEdMove(const cEdMove& src);
  cEdMove& operator=(const cEdMove& src);

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;

  bool operator==(const cEdMove& o) const { return IsEqual(*this, o) != 0; }
  bool operator!=(const cEdMove& o) const { return !(*this == o); }
};

// Option lists of the movement commands, each closed by an empty string.
extern const char* const MoveDirModeNames[];
extern const char* const WarpDirModeNames[];
extern const char* const DirectionNames[];
extern const char* const TargetCoordNames[];
extern const char* const WarpCoordNames[];
extern const char* const TurnModeNames[];
extern const char* const FaceNames[];
extern const char* const MoveSetModeNames[];
extern const char* const CircleSetModeNames[];
extern const char* const JumpHeightModeNames[];
extern const char* const DistanceUnitNames[];

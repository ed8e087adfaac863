#include "game/shell/startup_tables.h"

#include "game/objects/chara_effect_run.h"
#include "game/objects/play_hooks.h"
#include "game/stage/scr_effect.h"

namespace {

// Frames of one entry as {value, display time, runs commands}.
struct cFrameStep {
  int32_t nValue, nTime, bCommand;
};

template <class Frames, class ToStep>
void BuildPatterns(const Frames& frames, int count, cAnimPatternTable& patterns, ToStep toStep) {
  patterns.clear();
  patterns.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto& entryFrames = frames(i);
    AnimPatternSteps& steps = patterns.At(i);
    steps.reserve(entryFrames.size() + 1);
    int locked = 0;
    for (int j = 0; j < static_cast<int>(entryFrames.size()); ++j) {
      const cFrameStep f = toStep(entryFrames.At(j));
      if (i == 0) {
        steps.push_back(AnimStep{f.nValue, 0, 1});
        continue;
      }
      if (f.bCommand) locked = 1;
      steps.push_back(AnimStep{f.nValue, f.nTime * 6, locked});
    }
    steps.push_back(i == 0 ? AnimStep{ANIM_LOOP, 0, 1} : AnimStep{ANIM_END, 0, 0});
  }
}

}  // namespace

void BuildAnimPatterns(const cCheckedVector<cDbAnime>& table, cAnimPatternTable& patterns) {
  BuildPatterns([&](int i) -> const cCheckedVector<cDbAnimeFrame>& { return table.At(i).m_Frames; },
                static_cast<int>(table.size()), patterns,
                [](const cDbAnimeFrame& f) { return cFrameStep{f.m_Frame, f.m_Time, f.m_bCommand}; });
}

void BuildAnimPatterns(const cCheckedVector<cDbEffect>& table, cAnimPatternTable& patterns) {
  BuildPatterns([&](int i) -> const cCheckedVector<cDbEffectFrame>& { return table.At(i).m_Frames; },
                static_cast<int>(table.size()), patterns,
                [](const cDbEffectFrame& f) { return cFrameStep{f.m_Frame, f.m_Time, 0}; });
}

void BuildStartupTables(const cDatabase& db) {
  BuildAnimPatterns(db.m_Anime, g_AnimePatterns);
  BuildAnimPatterns(db.m_Effect, g_EffectPatterns);
  // The character effects' states point into the program's own database (and
  // its working copy), which lives as long as the program; the screen
  // effects' are built from the global database too, whose working copy holds
  // their reversed entries.
  BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesReversed);
  BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
}

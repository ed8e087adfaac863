#include "datamodel/prj_option.h"

#include <algorithm>

#include "datamodel/edit_config.h"

const char* const OldStageFileNames[] = {
    "旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
    "旧バージョンのステージファイルをそのまま残す",
    "旧バージョンのステージファイルを削除",
    "",
};

namespace {
// Groups that a placed object does not take from its source by default: the
// appearance conditions, and for characters also the facing, the group and
// carrying the item of the same cell.
bool DefaultOffForPlaced(int kind, int group) {
  switch (kind) {
    case 0: return group == 1;
    case 1: return group == 4 || group == 5 || group == 33 || group == 35;
    default: return group == 1;
  }
}

// Makes the vector its full length (new entries clear), moves the entries
// from `at` one place back and sets entry `at`.
void InsertFlag(cCheckedVector<int8_t>& v, int kind, int at, int8_t value) {
  const size_t full = static_cast<size_t>(InheritGroupCount(kind));
  v.resize(full, 0);
  v.insert(v.begin() + at, value);
  v.resize(full);
}
}  // namespace

int InheritGroupCount(int kind) {
  static const int kCounts[kKindCount] = {kBlockGroupCount, kCharaGroupCount, kItemGroupCount};
  return kind >= 0 && kind < kKindCount ? kCounts[kind] : 0;
}

cPrjOption::cPrjOption() {
  RegisterFields(kDataVersion);
  SetDefault();
}

void cPrjOption::RegisterFields(uint32_t v) {
  ClearFields();
  if (v < 130) AddField(&m_nRetired);
  // Each place's kinds are one member array: one field of three values.
  for (int p = 0; p < kPlaceCount; ++p) {
    if (p == 1 ? v < 70 : v < 51) continue;
    AddArrayField(m_DefInheritKind[p]);
  }
  AddField(&m_AutoFindGame);
  if (v >= 142) AddField(&m_OldStageFiles);
  if (v < 130)
    for (std::string& s : m_strRetired) AddStringField(&s);
  AddStringField(&m_GamePath);
}

void cPrjOption::SetDefault() {
  Clear();
  m_AutoFindGame = 1;
  m_GamePath.clear();
  m_OldStageFiles = 0;
  m_DefBlock.SetDefault();
  m_DefChara.SetDefault();
  m_DefItem.SetDefault();
  m_DefBlock.m_GraphicNo = 1;
  m_DefChara.m_GraphicNo = 1;
  m_DefItem.m_GraphicNo = 1;
  for (int p = 0; p < kPlaceCount; ++p) {
    for (int k = 0; k < kKindCount; ++k) {
      m_DefInheritKind[p][k] = p;  // none, common palette, stage palette
      cCheckedVector<int8_t>& flags = m_DefInheritCheck[p][k];
      flags.assign(static_cast<size_t>(InheritGroupCount(k)), 0);
      if (p == 0) continue;
      for (int g = 0; g < InheritGroupCount(k); ++g) flags.At(g) = DefaultOffForPlaced(k, g) ? 0 : 1;
    }
  }
}

void cPrjOption::Load(FILE* fp) {
  const uint32_t v = g_dwFileVersion;
  cSerialRecord::Load(fp);
  if (v >= 120) {
    m_DefBlock.Load(fp);
    m_DefChara.Load(fp);
    m_DefItem.Load(fp);
  }
  if (v >= 71 && v < 130) {
    g_dwFileVersion = v;
    for (int i = 0; i < 11; ++i) {
      // A window placement that files of these versions kept here: dropped.
      cWindowPos scratch;
      scratch.Load(fp);
      g_dwFileVersion = v;
    }
  }
  if (v >= 50) {
    for (int p = 0; p < kPlaceCount; ++p) {
      if (p == 1 && v < 70) continue;
      for (int k = 0; k < kKindCount; ++k) {
        const uint32_t n = ReadCount(fp);
        // A flag vector holds one byte per group; a damaged count reads no
        // further than the file goes.
        const uint64_t left = BoundingBytesLeft(fp);
        if (n > left) NoteLoadFault();
        cCheckedVector<int8_t>& flags = m_DefInheritCheck[p][k];
        flags.assign(static_cast<size_t>(std::min<uint64_t>(n, left)), 0);
        if (!flags.empty()) ReadBytes(fp, flags.data(), flags.size());
      }
    }
  }
  if (v < 776) {
    auto resizeKind = [&](int k) {
      for (int p = 0; p < kPlaceCount; ++p)
        m_DefInheritCheck[p][k].resize(static_cast<size_t>(InheritGroupCount(k)), 0);
    };
    auto insertAt = [&](int k, int at) {
      for (int p = 0; p < kPlaceCount; ++p) InsertFlag(m_DefInheritCheck[p][k], k, at, p == 0 ? 0 : 1);
    };
    if (v < 81) resizeKind(1);
    if (v < 88) insertAt(0, 5), insertAt(1, 14), insertAt(2, 7);
    if (v < 92) resizeKind(0);
    if (v < 105) insertAt(1, 3);
    if (v < 142) m_OldStageFiles = 0;
    if (v < 168) insertAt(1, 27);
    if (v < 201) insertAt(1, 24);
    if (v < 210) insertAt(1, 21);
  }
  for (cInheritFlags* f : {&m_DefBlock.m_bbInherit, &m_DefChara.m_bbInherit, &m_DefItem.m_bbInherit})
    std::fill(f->begin(), f->end(), int8_t{0});
}

void cPrjOption::Save(FILE* fp) {
  for (cInheritFlags* f : {&m_DefBlock.m_bbInherit, &m_DefChara.m_bbInherit, &m_DefItem.m_bbInherit})
    std::fill(f->begin(), f->end(), int8_t{0});
  cSerialRecord::Save(fp);
  m_DefBlock.Save(fp);
  m_DefChara.Save(fp);
  m_DefItem.Save(fp);
  for (int p = 0; p < kPlaceCount; ++p)
    for (int k = 0; k < kKindCount; ++k) {
      cCheckedVector<int8_t>& flags = m_DefInheritCheck[p][k];
      WriteValue(fp, static_cast<uint32_t>(flags.size()));
      if (!flags.empty()) WriteBytes(fp, flags.data(), flags.size());
    }
}

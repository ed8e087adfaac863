#include "datamodel/command.h"

#include "datamodel/flow.h"
#include "datamodel/inherit.h"
#include "datamodel/record_io.h"

namespace {
// Item "フローの変更" flows hold flow commands, which hold no flows of their
// own; a file nesting deeper than this is damaged, and reading it further would
// only use up the stack.
constexpr int kMaxNesting = 8;
thread_local int t_nLoadDepth = 0;

struct cDepthGuard {
  cDepthGuard() { ++t_nLoadDepth; }
  ~cDepthGuard() { --t_nLoadDepth; }
};

template <class T>
void CopySub(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src) {
  dst.reset();
  if (!src) return;
  dst = std::make_shared<T>();
  *dst = *src;
}

template <class T>
bool SubEqual(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

template <class T>
void LoadSub(FILE* fp, std::shared_ptr<T>& sub) {
  if (ReadCount(fp) == 0) {
    sub.reset();
    return;
  }
  sub = std::make_shared<T>();
  sub->Load(fp);
}

template <class T>
void SaveSub(FILE* fp, const std::shared_ptr<T>& sub) {
  WriteValue(fp, static_cast<uint32_t>(sub ? 1 : 0));
  if (sub) sub->Save(fp);
}

bool IndexInRange(int32_t index, int size) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(size < 0 ? 0 : size);
}
}  // namespace

cEdCommand::cEdCommand() {
  RegisterFields(kDataVersion);
  SetDefault();
}

cEdCommand::cEdCommand(const cEdCommand& src) : cSerialRecord() {
  *this = src;  // CopyFrom gives the copy its class's table
}

cEdCommand::~cEdCommand() = default;

cEdCommand& cEdCommand::operator=(const cEdCommand& src) {
  if (this == &src) return *this;
  CopyFrom(src);  // variant, kind, text, time, parallel, sound, animation
  m_Params = src.m_Params;
  CopySub(m_Move, src.m_Move);
  CopySub(m_Shot, src.m_Shot);
  CopySub(m_CondList, src.m_CondList);
  m_Flows = src.m_Flows;
  return *this;
}

void cEdCommand::RegisterFields(uint32_t) {
  ReserveFields(8, 1);
  ClearFields();
  AddField(&m_Variant);
  AddField(&m_Kind);
  AddStringField(&m_Text);
  AddField(&m_Time);
  AddField(&m_TimePerClone);
  AddField(&m_Parallel);
  AddField(&m_Sound);
  AddField(&m_NoSoundOffScreen);
  AddField(&m_Anime);
}

void cEdCommand::SetDefault() {
  Clear();
  m_Move.reset();
  m_Shot.reset();
  m_CondList.reset();
  m_NoSoundOffScreen = 1;
}

bool cEdCommand::operator==(const cEdCommand& o) const {
  return IsEqual(*this, o) && SubEqual(m_Move, o.m_Move) && SubEqual(m_Shot, o.m_Shot) &&
         SubEqual(m_CondList, o.m_CondList) &&
         static_cast<const std::vector<int32_t>&>(m_Params) == static_cast<const std::vector<int32_t>&>(o.m_Params) &&
         static_cast<const std::vector<cEdFlow>&>(m_Flows) == static_cast<const std::vector<cEdFlow>&>(o.m_Flows);
}

int cEdCommand::NewEdMove() {
  m_Move = std::make_shared<cEdMove>();
  return 1;
}
int cEdCommand::NewEdShot() {
  m_Shot = std::make_shared<cEdShot>();
  return 1;
}
int cEdCommand::NewCondList() {
  m_CondList = std::make_shared<cCondList>();
  return 1;
}

const CommandKindDesc& cEdCommand::KindDesc() const {
  if (m_Variant == 1) {
    if (m_Kind >= 0 && m_Kind < kItemCommandKindCount) return ItemCommandKindTable[m_Kind];
    return ItemCommandKindTable[0];
  }
  if (m_Kind >= 0 && m_Kind < kCommandKindCount) return CommandKindTable[m_Kind];
  return CommandKindTable[0];
}

int cEdCommand::FlowKind() const {
  if (m_Variant == 1) {
    if (m_Kind >= 2 && m_Kind < kItemCommandKindCount) return m_Kind + kItemKindOffset;
    return 0;
  }
  if (m_Kind >= 0 && m_Kind < kCommandKindCount) return m_Kind;
  return 0;
}

// A conversion step may read a parameter that a short vector of an unusual old
// file lacks: the vector grows (zero-filled) to reach it instead of failing.
int32_t& cEdCommand::P(int index) {
  if (m_Params.size() <= static_cast<size_t>(index)) m_Params.resize(static_cast<size_t>(index) + 1, 0);
  return m_Params[static_cast<size_t>(index)];
}

void cEdCommand::Load(FILE* fp) {
  cDepthGuard depth;
  cSerialRecord::Load(fp);
  LoadSub(fp, m_Move);
  LoadSub(fp, m_Shot);
  if (g_dwFileVersion >= 764) LoadSub(fp, m_CondList);
  if (t_nLoadDepth <= kMaxNesting) {
    LoadElements(fp, m_Flows);
  } else {
    m_Flows.clear();
    NoteLoadFault();
  }
  LoadValues(fp, m_Params);
  if (g_dwFileVersion < kDataVersion) Convert(g_dwFileVersion);
  Validate();
}

void cEdCommand::Save(FILE* fp) {
  Validate();
  cSerialRecord::Save(fp);
  SaveSub(fp, m_Move);
  SaveSub(fp, m_Shot);
  // Files before 764 had no condition flag; only old-version writers (tests
  // making old files) leave it out.
  if (g_dwDataVersion >= 764) SaveSub(fp, m_CondList);
  SaveRecordVector(fp, m_Flows);
  SaveValues(fp, m_Params);
}

void cEdCommand::Convert(uint32_t v) {
  // Steps name a kind by its flow number at that moment: before the
  // renumbering at 734 every kind from 24 on is one lower than today. An item
  // effect of kind k >= 2 follows the steps of flow kind k + 15.
  auto flowKindNow = [this]() -> int {
    if (m_Variant == 1) return m_Kind >= 2 ? m_Kind + kItemKindOffset : -1;
    return m_Kind;
  };
  auto resize = [this](int n) { m_Params.resize(static_cast<size_t>(n), 0); };
  // Inserts `value` at `at` in a vector of `size` entries; the old last entry
  // falls off.
  auto insert = [this, &resize](int at, int32_t value, int size) {
    resize(size);
    for (int j = size - 1; j > at; --j) P(j) = P(j - 1);
    P(at) = value;
  };
  auto statusItemShift = [this](int threshold) {
    if (P(0) == 0 && P(3) != 2 && P(4) >= threshold) P(4) += 1;
    if (P(6) == 2 && P(12) != 2 && P(13) >= threshold) P(13) += 1;
  };
  const bool flow = m_Variant != 1;
  int k = flowKindNow();

  if (v < 145 && k == 17) resize(9);
  if (v < 166 && k == 35) {
    resize(2);
    P(1) = 1;
  }
  if (v < 168 && k == 22) statusItemShift(10);
  if (v < 189 && k == 21) insert(2, 0, 16);
  if (v < 194 && k == 31) insert(6, 1, 15);
  if (v < 195 && (k == 29 || k == 30)) insert(1, 0, 3);
  if (v < 203) {
    if (flow && (k == 14 || k == 15)) resize(0);
    if (flow && k == 16) resize(4);
    if (k == 22) statusItemShift(5);
  }
  if (v < 210 && k == 23 && P(0) != 2 && P(1) >= 6) P(1) += 1;
  if (v < 219 && k == 25 && P(0) == 3) {
    P(1) += 1;
    if (P(1) > 119) P(1) = 119;
  }
  if (v < 220 && flow && k == CMD_SHOT && m_Shot) {
    m_Shot->m_Graphic = static_cast<int16_t>(m_Shot->m_Graphic + 1);
    if (m_Shot->m_Graphic > 119) m_Shot->m_Graphic = 119;
  }
  if (v < 514 && flow && k == CMD_CHARGE_MOVE && m_Move) {
    m_Move->m_Angle = 0;
    m_Move->m_AnglePerClone = 0;
    m_Move->m_MirrorRotation = 1;
  }
  if (v < 545) {
    if (k == 19) {
      resize(18);
      P(10) = 1;
    }
    if (k == 31) {
      resize(15);
      P(11) = 0;
    }
  }
  if (v < 546 && k == 19) P(10) = (P(0) == 0 || P(0) == 7) ? 1 : 0;
  if (v < 547) {
    if (k == 19) {
      resize(18);
      P(11) = 0;
      P(12) = 0;
      P(13) = 0;
      P(14) = 1;
      P(15) = 0;
    }
    if (k == 31) {
      resize(15);
      P(12) = 0;
      P(13) = 0;
    }
  }
  if (v < 556 && k == 19) {
    resize(18);
    P(16) = 1;
  }
  if (v < 722 && k == 17 && P(0) >= 2) P(0) += 1;
  if (v < 723) {
    if (k == 19) {
      resize(18);
      P(17) = 0;
    }
    if (k == 31) {
      resize(15);
      P(14) = 0;
    }
  }
  if (v < 726 && k == 37) {
    resize(5);
    P(0) = 11;
  }
  // The parameter list of "ショット" gained entries 2-4 and 14-17 at 727.
  if (v < 727 && k == 37 && P(0) == 11) {
    static const int kInserted[] = {2, 3, 4, 14, 15, 16, 17};
    for (int t : kInserted)
      if (P(1) >= t) P(1) += 1;
  }
  if (v < 734) {
    if (k >= 24) m_Kind = static_cast<int8_t>(m_Kind + 1);
    k = flowKindNow();
    // P[0] of an arrangement names a flow kind.
    if (k == CMD_ARRANGE && P(0) >= 24) P(0) += 1;
  }
  if (v < 747 && k == 21) {
    resize(16);
    P(10) = 0;
    P(11) = 1;
    P(14) = 0;
  }
  if (v < 760 && flow && k == CMD_FLOW_OP) {
    resize(4);
    P(3) = 0;
  }
  if (v < 764 && flow && k == CMD_FLOW_OP) {
    NewCondList();
    m_CondList->m_Enabled = 0;
  }
  // Targets 2 to 4 were added to the face, warp and object lists at 767.
  if (v < 767) {
    if (flow && k == CMD_FACE && P(0) >= 4) P(0) += 6;
    if (k == CMD_WARP && m_Move && m_Move->m_DirMode >= 2) m_Move->m_DirMode = static_cast<int8_t>(m_Move->m_DirMode + 3);
    if (k == 21) insert(0, 0, 16);
    if (k == 22) {
      if (P(0) == 0 && P(3) >= 2) P(3) += 3;
      if (P(6) == 2 && P(12) >= 2) P(12) += 3;
    }
    if (k == 23 && P(0) >= 2) P(0) += 3;
  }
}

void cEdCommand::Validate() {
  if (!DbIndexValid(m_Anime, DB_ANIME)) m_Anime = 0;
  if (!DbIndexValid(m_Sound, DB_SOUND)) m_Sound = 0;
  // A kind outside its table is no command at all: every reader of the kind
  // (handlers, dialogs, summaries) can then index its tables safely.
  const int limit = m_Variant == 1 ? kItemCommandKindCount : kCommandKindCount;
  if (m_Kind < 0 || m_Kind >= limit) m_Kind = 0;
  m_Params.resize(static_cast<size_t>(KindDesc().nParamCount), 0);

  const int k = FlowKind();
  if (k == CMD_SWORD && m_Variant != 1 && m_Shot) {
    if (!DbIndexValid(m_Shot->m_MoveType, DB_SWORDTYPE)) m_Shot->m_MoveType = 0;
    m_Time = GetSwordDuration(m_Shot->m_MoveType);
  }
  if (k == CMD_ANIMESET && !DbIndexValid(m_Params.At(0), DB_ANIMESET)) m_Params.At(0) = 0;
  struct TableRule {
    int nKind;
    eDbTable eTable;
  };
  static const TableRule kRules[] = {
      {CMD_ANIME, DB_ANIME},   {CMD_EFFECT, DB_EFFECT},   {CMD_CHARA_EFFECT, DB_CHARAEFFECT},
      {CMD_SCR_EFFECT, DB_SCREFFECT}, {CMD_PICTURE, DB_PICTURE}, {CMD_SOUND, DB_SOUND},
      {CMD_BGM, DB_BGM},
  };
  for (const TableRule& r : kRules)
    if (k == r.nKind && !DbIndexValid(m_Params.At(0), r.eTable)) m_Params.At(0) = 1;

  for (cEdFlow& f : m_Flows) f.Validate();
}

void cEdCommand::ValidatePaletteRefs() {
  const int k = FlowKind();
  const bool flow = m_Variant != 1;
  if (flow && (k == CMD_SHOT || k == CMD_SWORD) && m_Shot) {
    cEdShot& s = *m_Shot;
    if ((s.m_ItemPalette == INHERIT_COMMON || s.m_ItemPalette == INHERIT_STAGE) &&
        !PaletteIndexValid(s.m_Item, PaletteSize(s.m_ItemPalette, RECORD_ITEM))) {
      s.m_ItemPalette = 0;
      s.m_Item = 0;
    }
  }
  if (flow && k >= CMD_BLOCK_SUMMON && k <= CMD_ITEM_SUMMON && m_Shot) {
    cEdShot& s = *m_Shot;
    // The summon palette counts from 0 (common), the inherit kinds from 1.
    if (s.m_SummonPalette == 0 || s.m_SummonPalette == 1) {
      const int type = k == CMD_BLOCK_SUMMON ? RECORD_BLOCK : k == CMD_CHARA_SUMMON ? RECORD_CHARA : RECORD_ITEM;
      if (!PaletteIndexValid(s.m_SummonEntry, PaletteSize(s.m_SummonPalette + 1, type))) s.m_SummonEntry = 1;
    }
  }
  if (k == CMD_GET_ITEM && m_Params.size() >= 2) {
    const int32_t pal = m_Params[0];
    if ((pal == 0 || pal == 1) && !IndexInRange(m_Params[1], PaletteSize(pal + 1, RECORD_ITEM))) m_Params[1] = 1;
  }
  for (cEdFlow& f : m_Flows) f.ValidatePaletteRefs();
}

// Project start-up cost of the data model: the ten database tables at their
// largest (1000 entries each, animations with frames) and System.dat, written
// and read back in a scratch project folder.
#include <cstdio>
#include <filesystem>

#include "bench/bench_util.h"
#include "datamodel/database.h"
#include "datamodel/system_data.h"

int main() {
  namespace fs = std::filesystem;
  const fs::path old = fs::current_path();
  fs::create_directories("bench_db_project/data/database");
  fs::current_path("bench_db_project");

  cDatabase db;
  db.m_AnimeSet.resize(999);
  db.m_Anime.resize(1000);
  for (cDbAnime& a : db.m_Anime) a.m_Frames.resize(8);
  db.m_BmpCharaExc.resize(1000);
  db.m_SwordType.resize(999);
  db.m_Effect.resize(1000);
  for (cDbEffect& e : db.m_Effect) e.m_Frames.resize(8);
  db.m_CharaEffect.resize(1000);
  db.m_ScrEffect.resize(1000);
  db.m_Picture.resize(1000);
  db.m_Sound.resize(1000);
  db.m_Bgm.resize(1000);
  for (cDbSound& s : db.m_Sound) s.m_File = "wave\\some_sound_effect.wav";

  // A save writes each table beside its old file and compares the two before
  // it replaces the old one: over no files, every table is new; over the
  // same bytes, nothing is replaced.
  const double fresh = BestMs(5, [&] {
    std::error_code ec;
    fs::remove_all("data/database", ec);
    fs::create_directories("data/database");
    db.SaveAll();
  });
  const double same = BestMs(5, [&] { db.SaveAll(); });
  cDatabase back;
  const double load = BestMs(5, [&] { back.LoadAll(); });
  printf("database, 10 full tables: SaveAll %.2f ms (new files), %.2f ms (unchanged), LoadAll %.2f ms\n", fresh, same,
         load);

  cSystemData sd;
  sd.SaveFile("data\\System.dat");
  const double sys = BestMs(20, [&] {
    cSystemData s;
    s.LoadFile("data\\System.dat");
  });
  printf("System.dat: construct and load %.3f ms\n", sys);

  fs::current_path(old);
  std::error_code ec;
  fs::remove_all("bench_db_project", ec);
  return 0;
}

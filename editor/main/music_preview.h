#pragma once
// The music previews of the settings sheets: entry `index` of the database's
// Bgm table in slot 0 of the editor's music manager, played on channel 0 with
// looping, restarted when it already plays.
enum eMusicPreview { MUSIC_NONE = 0, MUSIC_PLAYED = 1, MUSIC_FAILED = -1 };
// Nothing for 0 ("なし") and for an index outside the table; a file that
// cannot be played shows "読み込み失敗！".
int PlayMusicPreview(int index);
void StopMusicPreview();

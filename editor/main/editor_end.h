#pragma once
// What the editor writes as it ends, once its windows have gone with the
// configuration's saves held (each stored its placement: HoldEditConfigSaves).

// The configuration, once, with its last stage (LastStageToKeep), then the
// names of the common variables. A start that was not done (g_bStartupDone)
// writes neither: the configuration keeps its last stage for the start
// after the project is mended. Both are the editor's own saves, which leave
// a file whose load failed as it is (foundation/unread_files.h); a failure
// is named in a box.
void SaveAtEditorEnd();

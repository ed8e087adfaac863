#pragma once
// The editor's ports on the system (editor_ports.h): the common file dialogs,
// the wait window, the shell, program files and their string resources.
void InstallWindowsPorts();

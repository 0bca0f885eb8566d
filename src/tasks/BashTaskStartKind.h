#pragma once

// The two ways a task's script is started: through the hosted script handler
// (with the user's rights, or as root after the handler's own password
// prompt), or in the one root shell loop.
enum class BashTaskStartKind {
  appleScript,
  sudoShell,
};

#pragma once

class CSfpApp;

// Systems > Save Setup... and Recall Setup...: the instrument's settings as a SCPI script in a
// file the operator chooses, and back. Both work on whichever instrument the program holds,
// live or emulated.
namespace setup_commands {

// Asks every setting and writes the file as the list files are written (beside, then renamed
// into place); an instrument failure or a failed write says so and leaves an existing file as
// it was.
void SaveSetup(CSfpApp& app);
// Plays the file back line by line; stops at the first line the instrument refuses and says
// which and why; then the shown panel reads its settings again.
void RecallSetup(CSfpApp& app);

} // namespace setup_commands

/*
 * Gives the section and its sound browser the same library from the shell.
 */
#include "ui/editor/library/LibrarySection.h"

namespace dusker::editor
{
LibrarySection::LibrarySection (EditorShell& s, DuskerProcessor& p)
    : shell (s), dusker (p), library (s.libraryDesk()), soundBrowser (p, s.libraryDesk())
{
}
} // namespace dusker::editor

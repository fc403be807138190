/*
 * Points the program folder, and with RedirectShippedFiles the shipped-files folder too, at a
 * temporary directory while the object lives.
 */
#include "TempProgramFolder.h"

#include "platform/ProgramFolder.h"

TempProgramFolder::TempProgramFolder(ShippedFiles shipped)
    : m_shipped(shipped == RedirectShippedFiles)
{
    vb::ProgramFolder::setOverride(m_dir.path());
    if (m_shipped)
        vb::ProgramFolder::setShippedFilesOverride(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    vb::ProgramFolder::setOverride({});
    // The shipped-files override is cleared only when the constructor set it.
    if (m_shipped)
        vb::ProgramFolder::setShippedFilesOverride({});
}

/*
 * Turns the cause of a failed write into a Danish clause and builds the sentences that carry such
 * clauses. WriteCauseText gives its clause without a closing full stop, so that CannotWriteText
 * can set it after a colon and end the sentence itself. Nothing is kept between calls, and names
 * of files and folders are put in as they come, so their quotes must already be there.
 */
#include "presentation/file_text.h"

namespace korvatin::present {

std::string WriteCauseText(WriteCause cause, std::string_view systemSays)
{
    switch (cause) {
    case WriteCause::NoFolder:
        return "mappen findes ikke";
    case WriteCause::NotAFolder:
        return "en del af stien er ikke en mappe";
    case WriteCause::NoAccess:
        return "der er ikke adgang til at skrive der";
    case WriteCause::DiskFull:
        return "der er ikke plads på disken";
    case WriteCause::BeyondSizeLimit:
        return "den bliver større, end grænsen for en fils størrelse tillader (ulimit -f)";
    case WriteCause::ReadOnly:
        return "stedet kan kun læses";
    case WriteCause::IsAFolder:
        return "det er en mappe";
    case WriteCause::NameTooLong:
        return "navnet er for langt";
    case WriteCause::ReceiverGone:
        return "modtageren har lukket forbindelsen";
    case WriteCause::NoReader:
        return "det er et rør eller en sokkel, som ingen læser fra";
    case WriteCause::DeviceFault:
        return "enheden meldte en skrivefejl";
    case WriteCause::NoScratchFolder:
        return "der kunne ikke laves en midlertidig mappe";
    case WriteCause::PageUnfinished:
        return "siden blev ikke skrevet færdig";
    // Leaves the switch for the line below it, the one place where systemSays is read; the other
    // causes ignore it.
    case WriteCause::Other:
        break;
    }
    return "systemet svarede \"" + std::string(systemSays) + "\"";
}

std::string CannotWriteText(std::string_view quotedPath, std::string_view cause)
{
    return "Filen " + std::string(quotedPath) + " kunne ikke skrives: " + std::string(cause) + ".";
}

std::string FolderTakesNoNewFilesText(std::string_view quotedFolder)
{
    return "mappen " + std::string(quotedFolder) + " tager ikke imod nye filer";
}

std::string FullScratchDiskText(std::string_view quotedFolder, std::string_view forWhat)
{
    // forWhat follows "ligger" with nothing between, so it must bring its own comma and space. The
    // text ends without a full stop, like the clauses above, so it can be given to CannotWriteText
    // as a cause.
    return WriteCauseText(WriteCause::DiskFull) + ", hvor den midlertidige mappe " +
           std::string(quotedFolder) + " ligger" + std::string(forWhat) +
           ". Frigør plads der, og prøv igen";
}

} // namespace korvatin::present

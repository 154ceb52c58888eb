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
    case WriteCause::ReadOnly:
        return "stedet kan kun læses";
    case WriteCause::IsAFolder:
        return "det er en mappe";
    case WriteCause::NameTooLong:
        return "navnet er for langt";
    case WriteCause::ReceiverGone:
        return "modtageren har lukket forbindelsen";
    case WriteCause::DeviceFault:
        return "enheden meldte en skrivefejl";
    case WriteCause::NoScratchFolder:
        return "der kunne ikke laves en midlertidig mappe";
    case WriteCause::PageUnfinished:
        return "siden blev ikke skrevet færdig";
    case WriteCause::Other:
        break;
    }
    return "systemet svarede \"" + std::string(systemSays) + "\"";
}

std::string CannotWriteText(std::string_view quotedPath, std::string_view cause)
{
    return "Filen " + std::string(quotedPath) + " kunne ikke skrives: " + std::string(cause) + ".";
}

std::string FullScratchDiskText(std::string_view quotedFolder, std::string_view forWhat)
{
    return WriteCauseText(WriteCause::DiskFull) + ", hvor den midlertidige mappe " +
           std::string(quotedFolder) + " ligger" + std::string(forWhat) +
           ". Frigør plads der, og prøv igen";
}

} // namespace korvatin::present

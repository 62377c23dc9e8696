// The windows that show stored rows and write them but do not keep both
// promises yet (promises.h), each with what it lacks.  A window leaves this
// list in the change that gives it its case or its mark.
#include "promises.h"

namespace promises_pending {

const bool listed = dxtest::promises::notYetKeepingBoth({
    {"frmCarina", "no case of either promise"},
    {"frmFakturaMag", "no case of a save while the server is stopped: the failed save clears the quantity typed"},
    {"frmKniga", "no case of another station's change; its failed save is tested in its area"},
    {"frmKnigaQelvan", "no case of either promise"},
    {"frmNivelacija", "no case of a save while the server is stopped: the article's read fails and is told as a missing article"},
    {"frmPriemMag", "no case of a save while the server is stopped: the article's read fails and is told as a missing article"},
    {"frmPristap", "no case of either promise"},
    {"frmRabNalozi", "no case of either promise"},
    {"frmUgoPrenosnica", "no case of a save while the server is stopped: the failure is told twice"},
    {"frmUgoZavisniTrosoci", "no case of either promise"},
    {"frmZavisniTrosoci", "no case of either promise"},
});

// The runs that do not close through the closing text yet, each with what
// it says now.  A run leaves this list in the change that names its entry
// in its mark.
const bool runsListed = dxtest::promises::runsNotYetClosing({
    {"frmGrupiPromena", "its own closing message"},
    {"frmKontaPromena", "its own closing message"},
    {"frmKopiNalog", "its own closing message"},
    {"frmKopiPridonesi", "its own closing message"},
    {"frmNabavnaCena", "its own closing message"},
    {"frmOsnAmort", "its own closing message"},
    {"frmOsnBrisi", "its own closing message"},
    {"frmOsnKontoPopravi", "its own closing message"},
    {"frmPlataPDDMP", "its own closing message"},
    {"frmPlataPresmetka", "its own closing message"},
    {"frmPolkRabat", "its own closing message"},
    {"frmPromeni", "its own closing message"},
    {"frmPromeniMag", "its own closing message"},
    {"frmRebuild", "\"Zadolzitelno izlezete od programot !!! \" after the check and compaction of the one open "
                   "company database: one database, not a run over rows"},
    {"frmVcitajPlata", "its own closing message"},
    {"frmZaKlienti", "\"Zavrsi\" once the one export file is written (its failure said): one file, not a run over "
                     "rows"},
});

}  // namespace promises_pending

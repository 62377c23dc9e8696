// The registered windows that show no stored row that they write, each with
// its reason (promises.h): a review or list, a report, a run over many rows,
// a form for new documents only, a window of no company data.  The code
// lists' own list windows are marked by the registry of code lists.
#include "promises.h"

namespace promises_marks {

using dx::BulkRun;
using dxtest::promises::NoStoredRow;

const bool marked = dxtest::promises::markNoStoredRow({
    {"frmArtikal1", NoStoredRow::List, "a list and picker of a code list or register"},
    {"frmCenKupuvac1", NoStoredRow::List, "a list and picker of a code list or register"},
    {"frmFaktPregled", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmFaktPreglMat", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmKPIpregled", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmNalPregled", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmNivelPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmNormatPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmOsnPregled", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmPDisplataPregled", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmPrenosPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmPriemPreglMat", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmPriemProdPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmPristap1", NoStoredRow::List, "a list and picker of a code list or register"},
    {"frmProizPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmProizvSecenjePregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmPSdefBilans1", NoStoredRow::List, "a list and picker of a code list or register"},
    {"frmRabNaloziPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmTrebPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmUgoNormatPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmUgoPrenosPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmUgoPriemPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmUgoProdazbaPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmUslugiPregl", NoStoredRow::List, "a review: it lists stored documents, and deletes or opens them in their own windows"},
    {"frmVirmani1", NoStoredRow::List, "a list and picker of a code list or register"},
    {"frmZabrana1", NoStoredRow::List, "a list and picker of a code list or register"},
    {"frmCenaCinenje", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmCenaCinenjeKartica", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmDDV04", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmDDV120", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmDDV220", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmDDVQelvan", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmDospeanost", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmFinKartica", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmGlKniga", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmIOS", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmIOSPatnik", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmKartMETGmag", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmKartPatnik", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmKartProdazba", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmKartProdMat", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmKontrolaMatMat", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmLagerKons", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmLagerLista", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmLagerListaProd", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmLagerMag", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMagKartica", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMagMat", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMatFin", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMatKartica", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMatKarticaKons", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMatKarticaProd", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMatMag", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMatMETG", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMisBankBallance", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmMISpoMesec", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmNabavkaInterval", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmNabavkaLZ", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmNormPrikaz", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmPobObvrski", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmPopis", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmPoVidDokument", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmPoVidNalog", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmPrikazDokMat", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdArtikal", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdKupuvac", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdLanci", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdLanciZbirno", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdPoArtikli", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdPoGrupa", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdPoMesto", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdPriMag", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmProdProfCentar", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmPSbilansi", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmSinKartica", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmSlika", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmSpecKartici", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmSpecKartPatnik", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmTrgMalo", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmTrgPriMag", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmUgoKartica", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmUgoKniga", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmUgoLagerLista", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmVevEza", NoStoredRow::Report, "a report, card or form computed from the books and printed"},
    {"frmGrupiPromena", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::GroupAlignment},
    {"frmKnizi", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::Takeover},
    {"frmKnizi1", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::Posting},
    {"frmOsnAmort", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::DepreciationPosting, {BulkRun::DepreciationCalculation}},
    {"frmOsnBrisi", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::AssetDeletion},
    {"frmOsnKontoPopravi", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::AccountAlignment},
    {"frmKontaPromena", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::AccountReplacement},
    {"frmKopiNalog", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::JournalCopy},
    {"frmNabavnaCena", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::PurchasePriceRecalc},
    {"frmPolkRabat", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::UnitRepair},
    {"frmPrevzArtikli", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::ArticleTakeover},
    {"frmPrevzArtVyx", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::BranchTransfer},
    {"frmPrevzemi", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::CodeListCopy},
    {"frmPrevzPelmoraDok", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::StockImport},
    {"frmPrevzQelvan", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::CashBookImport},
    {"frmPrevzQelvanRaspored", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::UnitDistribution},
    {"frmPrevzQelvanRasporedVlezni", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::UnitDistribution},
    {"frmPSdevIOS", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::CarryOver},
    {"frmPSfinan", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::CarryOver},
    {"frmPSios", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::CarryOver},
    {"frmPSmaterijalno", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::CarryOver},
    {"frmPSzavrs", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::YearEndClosing},
    {"frmRaspTrosFazi", NoStoredRow::Run, "a run over many rows, told by its closing message", BulkRun::PhaseCosts},
    {"frmRebuild", NoStoredRow::WholeDatabase, "checks and compacts the open company's database as a whole; shows no row"},
    {"frmVcitajPlata", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::OtherIncomeTakeover},
    {"frmVcitajExcelMat", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::SheetDocument},
    {"frmVcitajExcelUvoz", NoStoredRow::Run, "a run over many rows in one transaction, told by its closing message", BulkRun::SheetDocument},
    {"frmVcitajKPlan", NoStoredRow::Run, "a run over many companies, one transaction each, told by its closing message", BulkRun::CodeListDistribution},
    {"frmZaKlienti", NoStoredRow::Report, "writes the company's data out to one file for its clients; shows no stored row"},
    {"frmZastita", NoStoredRow::Run, "a run over every database, told by its closing message", BulkRun::Backup},
    {"frmKasaIsplati", NoStoredRow::NewDocumentsOnly, "a form that writes new documents only and shows none stored"},
    {"frmKasaPrimi", NoStoredRow::NewDocumentsOnly, "a form that writes new documents only and shows none stored"},
    {"frmKopiraj", NoStoredRow::NewDocumentsOnly, "a form that writes new documents only and shows none stored"},
    {"frmKopirajMag", NoStoredRow::NewDocumentsOnly, "a form that writes new documents only and shows none stored"},
    {"frmPDisplata", NoStoredRow::NewDocumentsOnly, "a form that writes new documents only and shows none stored"},
    {"frmVirman", NoStoredRow::NewDocumentsOnly, "a form that writes new documents only and shows none stored"},
    {"frmAvtor", NoStoredRow::NoCompanyData, "needs no rows of the company (the program, its help, the company choice, the server)"},
    {"frmFirma", NoStoredRow::NoCompanyData, "needs no rows of the company (the program, its help, the company choice, the server)"},
    {"frmPomos", NoStoredRow::NoCompanyData, "needs no rows of the company (the program, its help, the company choice, the server)"},
    {"frmServer", NoStoredRow::NoCompanyData, "needs no rows of the company (the program, its help, the company choice, the server)"},
});

// The payroll's windows that show no stored row that they write.
const bool payrollMarked = dxtest::promises::markNoStoredRow({
    {"frmPridOpstina1", NoStoredRow::List, "the list of the rates per municipality and its print"},
    {"frmKopiPridonesi", NoStoredRow::Run, "a copy of a municipality's rates from another company, in one run", BulkRun::RateCopy},
    {"frmPlataPresmetka", NoStoredRow::Run, "the calculation of a prepared pay, one run over its rows", BulkRun::PayCalculation},
    {"frmPlataPDDMP", NoStoredRow::Run, "the monthly return of a pay, its prints, orders and posting", BulkRun::PayPosting},
    {"frmPlataUJP", NoStoredRow::Report, "the annual return and its files, computed from the pays"},
    {"frmPlataEVT2", NoStoredRow::Report, "the record cards of a year, computed from the pays and printed"},
    {"frmPlataMPPP", NoStoredRow::Report, "the pension fund's file of a pay, computed and written out"},
    {"frmPlataM4", NoStoredRow::Report, "the form M4 and the fund's file, computed from the pays"},
    {"frmPlatenSpisok", NoStoredRow::Report, "the payment lists of a pay and the bank's transfer file"},
    {"frmPlataList", NoStoredRow::Report, "the pay slips of a pay, printed"},
    {"frmPlataSmetk", NoStoredRow::Report, "the accounting summary of a pay by unit, printed"},
    {"frmPlataPersPoOpstini", NoStoredRow::Report, "the personal tax of a pay by municipality, printed"},
    {"frmPodatociPIO", NoStoredRow::Report, "the pension fund's data file of a pay's employees"},
});

}  // namespace promises_marks

namespace promises_elsewhere {

// Windows whose cases of both promises live in their areas' test programs.
const bool driven = dxtest::promises::drivenInAreaTests({
    {"frmFakturaMag", "IssueWindowTest.AnIssueAnotherStationChangedIsReadAgainAndSaidSo",
     "IssueWindowTest.ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce"},
    {"frmPriemMag", "ReceiptWindowTest.AReceiptAnotherStationChangedIsReadAgainAndSaidSo",
     "ReceiptWindowTest.ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce"},
});

}  // namespace promises_elsewhere

// The windows driven by a case whose write cannot be tried over another
// station's save while the user has typed (promises.h), each with why.
namespace promises_not_tried {

const bool listed = dxtest::promises::writesNotTried({
    {"frmNormativi", "its case's other station adds a component line: the user's save adds a line of its own beside "
                     "it and writes over nothing (the lines are read again under the typed line, which stays)"},
    {"frmUgoNormativi", "its case's other station adds a component line: the user's save adds a line of its own "
                        "beside it and writes over nothing (the lines are read again under the typed line, which stays)"},
    {"frmRabNalozi", "its case's other station adds a line to the order: the user's save adds a line of its own "
                     "beside it and writes over nothing (the lines are read again under the typed line, which stays)"},
    {"frmNalog", "its case's other station changes another line of the journal than the one the user changes: the "
                 "journal is read again under the typed line, which stays, and the save writes over nothing of the "
                 "other station's"},
    {"frmZavisniTrosoci", "its case types a new cost beside the one the other station changes: the save adds a row "
                          "and writes over nothing (the costs are read again under the typed new cost, which stays)"},
    {"frmPrenosnica", "its case's other station adds a line to the note: the user's save adds a line of its own "
                      "beside it and writes over nothing (the lines are read again under the typed line, which "
                      "stays); a picked line is only shown and deleted, never changed, so no save meets another "
                      "station's change of it"},
    {"frmPrenMP", "its case's other station adds a line to the note: the user's save adds a line of its own beside it "
                  "and writes over nothing (the lines are read again under the typed line, which stays); a picked "
                  "line is only shown and deleted, never changed, so no save meets another station's change of it"},
    {"frmUgoPrenosnica", "its case's other station adds a line to the transfer: the user's save adds a line of its "
                         "own beside it and writes over nothing (the lines are read again under the typed line, which "
                         "stays); a picked line is only shown and deleted, never changed, so no save meets another "
                         "station's change of it"},
    {"frmTrebuvanje", "its case's other station adds a line to the requisition: the user's save adds a line of its "
                      "own beside it and writes over nothing (the lines are read again under the typed line, which "
                      "stays); a picked line is only shown and deleted, never changed, so no save meets another "
                      "station's change of it"},
    {"frmProizvodstvo", "its case's other station adds a product line to the document: the user's save adds a line of "
                        "its own beside it and writes over nothing (the lines are read again under the typed line, "
                        "which stays); a picked line is only shown and deleted, never changed, so no save meets "
                        "another station's change of it"},
    {"frmUgoPoluProizvod", "its case's other station adds a product line to the document: the user's save adds a line "
                           "of its own beside it and writes over nothing (the lines are read again under the typed "
                           "line, which stays); a picked line is only shown and deleted, never changed, so no save "
                           "meets another station's change of it"},
    {"frmProizvSecenje", "its case's other station adds a block to the document: the user's save adds a block of its "
                         "own beside it and writes over nothing (the blocks are read again under the typed block, "
                         "which stays); a picked block is only shown and deleted, never changed, so no save meets "
                         "another station's change of it"},
    {"frmUgoProdazba", "its case's other station adds a line to the sale: the user's save adds a line of its own "
                       "beside it and writes over nothing (the lines are read again under the typed line, which "
                       "stays)"},
    {"frmCarina", "its case's other station changes a line's quantity and the user's write is the distribution of "
                  "the duties, worked out over the lines as stored when it runs: it writes over nothing the other "
                  "station changed"},
});

}  // namespace promises_not_tried

// Another program reading a database file (a second workstation's copy, a
// backup tool, the sqlite3 client): it opens the file as they do (for
// reading and writing), runs one read and closes it.  Run by the file-lock
// tests.
//   dx_file_reader <database file> [<query>]
// Prints the first column of the query's first row (default: a count of
// the file's tables) and exits 0; 1 when the file cannot be read.
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: dx_file_reader <database file> [<query>]\n");
    return 2;
  }
  const char* query = argc == 3 ? argv[2] : "SELECT COUNT(*) FROM sqlite_master";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return 1;
  }
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, query, -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    std::printf("%s\n", text ? reinterpret_cast<const char*>(text) : "NULL");
  } else if (rc != SQLITE_DONE) {
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? 0 : 1;
}

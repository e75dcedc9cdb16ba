// Cls_Transfer: writes and reads the table packages of one transfer run (format in
// table_package.h). One instance per run; the console hands it the run's connection to the
// database each step works in, never the session's.
//
// Export packs the new and changed rows of one send source's tables and remembers the keys of
// the rows it packed; Update_Data_Transfered then stamps those rows alone, so a row written
// while the package travelled goes with the next one. Both sign and check packages under the
// key the two sites share (Key). Import applies a package to one destination database in one
// transaction: a package that cannot be read, is not signed under the key, was altered, comes
// from another format version, carries SQL text, names a table that the receiving site's own
// configuration does not accept (Accept) or a table or column the destination lacks is
// refused whole with a message and changes nothing. The merge statements are the
// program's own, built from the destination's catalog, every name quoted and every value
// bound; a row the destination refuses is counted, reported in the status list and passed over.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "shell/transfer/transfer_display.h"

namespace shell::transfer {

// The eight product price columns that setting "TRANSFER_PRODUTO_NO_PRICE" = "1" spares from
// the update of existing rows.
const std::vector<std::string>& price_columns();

}  // namespace shell::transfer

class Cls_Transfer {
 public:
  // The work folder; trimmed, a "/" appended when missing.
  void Path(const std::string& folder);
  const std::string& work_folder() const { return path_; }

  // The key the sending and the receiving site share, under which packages are signed and
  // checked.
  void Key(const std::string& key) { key_ = key; }
  // The tables an import may write: those the receiving site's own configuration names. A
  // package naming any other table is refused whole; none is accepted before this is set.
  void Accept(const std::vector<std::string>& tables) { accepted_ = tables; }
  // The tables the last Export's configuration named (what a local synchronisation, which
  // imports its own site's package, accepts).
  const std::vector<std::string>& exported_tables() const { return exported_tables_; }

  // Packs the rows to send of `source_key`'s tables from `source` into a package in the work
  // folder. `file_name` and `file_length` give the package, or "" and 0 when no table had rows.
  // `days` other than 0 resends the rows stamped within that many days. A work folder not set
  // raises run-time error -1, a key not set run-time error -2; other failures are raised as
  // they come.
  bool Export(db::Connection& source, const std::string& source_key, std::string& file_name,
              double& file_length, shell::transfer::RunProgress* progress,
              shell::transfer::RunStatus* status, int days);

  // Stamps, in one transaction on `source`, the rows the last Export of `source_key` packed and
  // that are still unstamped.
  bool Update_Data_Transfered(db::Connection& source, const std::string& source_key,
                              shell::transfer::RunProgress* progress);

  // Applies the package at `package_path` to `destination` (see above). False, after the
  // message, when the package is refused; errors of single rows are added to `error_count`.
  bool Import(db::Connection& destination, const std::string& package_path,
              shell::transfer::RunProgress* progress, shell::transfer::RunStatus* status,
              int& error_count);

  // Why the last Import returned False ("" otherwise).
  const std::string& refusal() const { return refusal_; }

 private:
  struct Stamp {
    std::string table;
    std::string column;             // the transfer-date column
    std::string key;                // the key column
    std::string key_type;           // the key column's type in the source
    std::vector<std::string> keys;  // as text
  };
  std::string path_;
  std::string key_;
  std::vector<std::string> accepted_;
  std::vector<std::string> exported_tables_;
  std::string exported_source_;
  std::vector<Stamp> stamps_;
  std::string refusal_;
};

// The register of the collection files exchanged with the banks (`CNAB_File`, one row per file
// with its whole content) and of the titles each carried (`CNAB_File_Tore`, one row per title
// event). Every routine runs inside the caller's transaction: the file sequence is taken under
// the numbering lock, so two workstations recording files at once never share a number.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

// One title row of a file; an empty text or an absent amount is left out (stays null).
struct CnabFileLine {
  std::string file_key;
  std::string title_key;
  std::optional<vb::Currency> title_value;
  std::string occurrence_key;  // `Bank_ReturnValue.barv_pkey`
  std::optional<vb::Currency> paid;
  std::optional<vb::Currency> fine;
  std::optional<vb::Currency> interest;
  std::string reason;
  std::string bank_number;  // the bank's our-number
  std::optional<vb::Currency> bank_value;
  std::string pay_date;  // "yyyy-mm-dd" or empty
  bool settled = false;  // the row settled its title
  int sequence = 0;      // the title's row number in the file when the caller knows it
};

class CnabFileStore {
 public:
  explicit CnabFileStore(db::Connection& conn) : conn_(&conn) {}

  // The next file sequence of the account (of every account when "CNAB_SEQU_COMPARTILHADO" is
  // "1"), under the numbering lock held until the transaction ends.
  std::int64_t next_sequence(const std::string& bacc_pkey);
  // Opens a file row for the account; its key (account padded to 15 and the 10-digit
  // sequence). Raises a run-time error for an account key longer than 15 characters.
  std::string Add_CNAB_File(const std::string& bacc_pkey, bool sent);
  // Adds one title row; its key (file, title and the title's 2-digit sequence in the file).
  std::string Add_CNAB_File_Tore(const CnabFileLine& line);
  // Records several lines whose sequences the caller knows (above 0), in one statement.
  void Add_CNAB_File_Tores(const std::vector<CnabFileLine>& lines);
  // Stores the file's bytes and their digest in the row; false when there is no such row.
  bool SaveCNABFileContent(const std::string& file_key, const std::string& content);
  // Whether an earlier return already settled this title for this amount on this day.
  bool settled_before(const std::string& tore_pkey, vb::Currency paid, const std::string& pay_date);
  // The settling rows of several titles in one read, to ask settled_before of each.
  struct SettledRows {
    std::set<std::tuple<std::string, std::int64_t, std::optional<vb::DateTime>>> rows;
    bool settled_before(const std::string& tore_pkey, vb::Currency paid,
                        const std::string& pay_date) const;
  };
  SettledRows settled_rows(const std::vector<std::string>& tore_pkeys);
  // Records a remittance and writes its file, in one transaction: the file row (sent) with
  // the file's bytes, one title row per title with its value, and the file on disk under
  // `name` in `folder` (a name already taken there gets "-2", "-3"... before its extension,
  // so an earlier remittance is never replaced). The path written; nothing is kept when any
  // step fails (the file written is removed again).
  std::string save_remittance(const std::string& bacc_pkey, const std::string& folder,
                              const std::string& name, const std::string& content,
                              const std::vector<std::pair<std::string, vb::Currency>>& titles);
  // One recorded file for its detail: sent or received, and its title lines.
  struct DetailLine {
    std::string document, return_code, occurrence, title_key;
    std::optional<vb::Currency> paid, interest, fine;
  };
  struct Detail {
    bool sent = false;
    std::vector<DetailLine> lines;
  };
  std::optional<Detail> detail(const std::string& file_key);
  // The file's stored bytes; nullopt when there is no such file.
  std::optional<std::string> content(const std::string& file_key);
  // The key of a return file already received with exactly this content, if any.
  std::optional<std::string> received_with_content(const std::string& content);

 private:
  db::Connection* conn_;
};

}  // namespace finance::banking

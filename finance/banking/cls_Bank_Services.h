// The bank services of collection titles: the reading of CNAB 400 return headers and details,
// the settlement of a title from a return detail, and the run that brings one return file into
// the system. The run is one transaction: it records the file (`CNAB_File`, with its content)
// and each title the file reports (`CNAB_File_Tore`), settles the titles whose occurrence
// settles, and keeps all of it or nothing. A file is outside input: a line of the wrong length,
// an amount that is not digits, an unknown record, a file cut short (no trailer) or a return
// already received is refused with a message and settles nothing; a title already settled by
// an earlier return is recorded but never settled twice.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "finance/banking/bank_return_store.h"
#include "finance/banking/cnab_file_store.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

// One title event of a return detail.
struct ReturnDetail {
  std::string tore_pkey;
  std::string barv_pkey;  // the occurrence's key in `Bank_ReturnValue`, empty when unknown
  bool settles = false;   // the occurrence settles the title (`barv_quit`)
  std::string occurrence_desc;
  std::string reason;
  std::string occurrence;
  vb::Currency paid;
  vb::Currency fine;
  vb::Currency interest;
  vb::Currency face;
  vb::Currency rebate;
  vb::Currency discount;
  std::string credit_date;  // "yyyy-mm-dd" or empty
  std::string our_number;
};

// What a return record may carry against its title: the tolerance of the paid value
// ("CNAB_RETORNO_TOLERANCIA") and the most interest and fine may be, as a percentage of the
// open value ("CNAB_RETORNO_ENCARGOS_PERC").
struct ReturnLimits {
  vb::Currency tolerance = vb::Currency::from_raw(500);
  vb::Currency charges_percent = vb::Currency::from_units(100);
};
// Why a settling record cannot be taken against its title's open value: interest and fine
// above their bound, or a paid value above the open value with interest and fine, less
// discount and rebate, and the tolerance. Empty when it can.
std::string return_record_problem(vb::Currency open, vb::Currency paid, vb::Currency interest,
                                  vb::Currency fine, vb::Currency discount, vb::Currency rebate,
                                  const ReturnLimits& limits);

// What a run did: whether it was kept, the message when it was not, and its counts.
struct ReceiveOutcome {
  bool ok = false;
  std::string message;
  int recorded = 0;         // title rows recorded
  int settled = 0;          // titles settled
  int already_settled = 0;  // settling occurrences of titles settled before
  int unknown = 0;          // details that name no title
  int not_settled = 0;      // settling occurrences whose settlement failed (connector files)
};

// One title of a file as the reception screen lists it.
struct ListedRow {
  std::string title_key;
  std::string document;
  std::string customer;
  std::string bank_information;  // the occurrence's description
  std::string reason;
};

// What a return file holds, read without recording anything.
struct ListedFile {
  bool ok = false;
  std::string message;  // why nothing is listed
  std::string bank_code;
  std::string bank_key;
  std::string bank_desc;
  std::string account_key;
  std::string account_code;
  std::vector<ListedRow> rows;
};

class cls_Bank_Services {
 public:
  static constexpr long kNoParameters = -909090;

  // On the session's connection. Raises run-time error -909090 when the interest or the
  // settlement movement type of returns is not configured.
  cls_Bank_Services();
  explicit cls_Bank_Services(db::Connection& conn);

  // The bank of a header (columns 77-79, always handed out) and the company's account it
  // names; false when no account of that bank matches.
  bool ReceiveFile_GetInfo_Header(const std::string& line, std::string& bank_code,
                                  std::string& bacc_pkey);
  // A detail of the header's bank; nullopt with `error` set when an amount is not digits.
  std::optional<ReturnDetail> ReceiveFile_GetInfo_Details(const std::string& line,
                                                          const std::string& bank_code,
                                                          std::string& error);
  // Posts the fine and the interest on the title, the paid value as a reconciled credit on the
  // account dated the credit date and the settlement linked to it; false at the first posting
  // that fails. Runs inside the caller's transaction. With `recalculate` false the account's
  // balances are left for the caller to recalculate once.
  bool ReceiveFile_Settle_Title(const std::string& bacc_pkey, const std::string& tore_pkey,
                                vb::Currency paid, vb::Currency fine, vb::Currency interest,
                                const std::string& credit_date, bool recalculate = true);
  // One title's settlement from a return line, for settle_titles.
  struct Settlement {
    std::string title;
    vb::Currency paid, fine, interest;
    std::string credit_date;  // "yyyy-mm-dd"
    size_t line = 0;
  };
  // Several titles settled as ReceiveFile_Settle_Title settles each, in set statements: the
  // bank credits in one batch, then every title's movements in one. The index of the first
  // settlement that cannot be posted (what was posted then is the caller's to undo), nullopt
  // when all were. The balances are left for the caller to recalculate once.
  std::optional<size_t> settle_titles(const std::string& bacc_pkey,
                                      const std::vector<Settlement>& batch);

  // The run of one return file; shows its message after the transaction has ended. When the
  // account is empty the header's account is used and handed back. The file is measured
  // against the limit of imported files before it is read.
  bool ReceiveFile(const std::string& path, std::string& bacc_pkey);
  // The run over a file's content, without dialogs. A file of a connector bank is read by the
  // connector from `path` (asked before the run's transaction; its answer is taken inside it).
  ReceiveOutcome receive_content(const std::string& content, std::string& bacc_pkey,
                                 const std::string& path = {});
  const ReceiveOutcome& last_outcome() const { return outcome_; }
  // One installation blocks the credit of every customer with a receivable overdue by three
  // days or more after each return file: a limit of 1, written once (a customer whose limit in
  // force is already that block gets no further row). How many customers were blocked.
  int block_overdue_customers();
  // The titles a file names, with the same checks as the run; nothing is written.
  ListedFile list_content(const std::string& content, const std::string& path = {});

  // The remittance: titles added by key, then MakeFile lets the user confirm them and the
  // account, writes the file for the account's bank and records it; the path written on
  // success, else why nothing was written (empty when the user gave up).
  void Add_Account_ToReceive(const std::string& tore_pkey) { remittance_.push_back(tore_pkey); }
  bool MakeFile(std::string& path, std::string& error);
  // The remittance file's name for the bank: Sicredi and Sofisa by their beneficiary code,
  // Daycoval by day and month, any other the account's prefix, "RM", DDMMYY and ".TXT".
  std::string remittance_name(const std::string& bacc_pkey, const std::string& bank_code,
                              const std::string& prefix, vb::DateTime server_day,
                              vb::DateTime workstation_day);

  // The lines of a file: ended by CR LF, CR or LF; a final line end adds no empty line.
  static std::vector<std::string> split_lines(const std::string& content);

 private:
  // The bank, account and message of a listing, from its rows.
  void finish_listing(ListedFile& out);
  // A connector bank's file: the run over the connector's answer.
  ReceiveOutcome receive_by_connector(const std::string& bank, const std::string& header,
                                      const std::string& content, std::string& bacc_pkey,
                                      const std::string& path);
  ListedFile list_by_connector(const std::string& bank, const std::string& header,
                               const std::string& path);
  using HeaderStep = std::function<void(const std::string& bank_code, const std::string& account)>;
  using DetailStep = std::function<void(size_t line, const ReturnDetail& detail,
                                        const std::optional<std::string>& title)>;
  // Checks every line of a file and hands its headers and details over in order; a line or a
  // file that cannot be taken ends the walk with a refusal (thrown inside this class).
  void walk(const std::vector<std::string>& lines, std::string& run_account,
            const HeaderStep& on_header, const DetailStep& on_detail);

  db::Connection* conn_;
  BankReturnStore store_;
  CnabFileStore files_;
  std::string mofi_baixa_, mofi_juros_, mofi_multa_;
  ReturnLimits limits_;
  ReceiveOutcome outcome_;
  // The occurrences of a file's bank, read once per code.
  std::map<std::string, std::optional<Occurrence>> occurrences_;
  std::vector<std::string> remittance_;
};

}  // namespace finance::banking

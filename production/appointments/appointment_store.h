// What the appointment forms read of orders, programmings, routing sheets, operations,
// equipment and operators to point at one piece of work, and the recording of a batch of
// appointments: every line through the appointment builder, all in one transaction, so a
// failing line leaves none of the batch written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace production::appointments {

// One entry of a choice list: its text and the key it stands for.
struct Entry {
  std::string key, text;
};

struct OrderRef {
  std::string key, product_desc;
};
// The order whose number is `number` exactly.
std::optional<OrderRef> order_by_number(db::Connection& conn, const std::string& number);

// The programmings of the order, oldest first, as "dd/MM/yyyy hh:mm  SEQ: s  QTDE: q" and the
// status (in production, programmed, concluded).
std::vector<Entry> programmings(db::Connection& conn, const std::string& pror);

// The products the programming's routing sheet works on, by description; in free mode the
// order's product, then the products of its component lines, each group by description.
std::vector<Entry> components(db::Connection& conn, const std::string& prom, bool free);

// An activity that can be appointed: a routing-sheet row (key flcr_pkey) or, in free mode, an
// operation (key oper_pkey, code "00").
struct Activity {
  std::string key, text, code;
  std::string operation;  // oper_pkey
  std::string equipment;  // flcr_ouqu_fkey; empty in free mode
  std::string id;         // flcr_id; empty in free mode
  double standard_time = 0;
};
std::vector<Activity> activities(db::Connection& conn, const std::string& prom,
                                 const std::string& product, bool free);

// Every equipment by description, as "description-memo".
std::vector<Entry> equipment(db::Connection& conn);
// The operator's short name; empty when there is none with that key.
std::string operator_alias(db::Connection& conn, const std::string& tcpr_pkey);

// The programmed quantity (cut to two decimals) less what the programming's appointments of
// the operation already record.
double pending_quantity(db::Connection& conn, const std::string& prom,
                        const std::string& operation);

// Every operation by description, each as its description padded to 30 characters.
std::vector<Entry> operations(db::Connection& conn);
// A programming of one of the orders, newest order first, with what is still pending of the
// operation (its quantity less what its appointments of the operation record).
struct OrderProgramming {
  std::string prom, product, number, code, desc, unit, sequence;
  vb::DateTime issued;
  double quantity = 0, pending = 0;
};
std::vector<OrderProgramming> order_programmings(db::Connection& conn,
                                                 const std::vector<std::string>& orders,
                                                 const std::string& operation);

// One line of a batch as it is written.
struct Line {
  std::string prom, tcpr, product, operation, equipment, id;
  vb::DateTime day;  // the appointment's date; its time is taken when the line is written
  double production_time = 0, setup_time = 0, standard_time = 0, quantity = 0;
  int code = 0;
  bool concluded = false;
  bool time_of_day = true;  // false: the appointment keeps the day alone
};
// Writes every line in list order in one transaction; the time of each appointment is the
// workstation's clock when it is written. The lines' programmings are locked against their
// deletion first: when one is gone, nothing is written and the answer says so; empty when all
// were written. Raises what the server raises, nothing kept.
std::string record(const std::vector<Line>& lines);

// The hour appointments of a programming.
// The programming's routing-sheet operations, by position, as fixed-width lines of product,
// code, activity, equipment and whole minutes.
std::vector<Entry> sheet_operation_lines(db::Connection& conn, const std::string& prom);
struct SheetOperation {
  std::string product, operation, equipment, code, operation_desc;
  double standard_time = 0;
};
std::optional<SheetOperation> sheet_operation(db::Connection& conn, const std::string& flcr_pkey);
// Every operator by short name; or, with an equipment or an activity, the operators linked to
// both (once per pair of links).
std::vector<Entry> operators(db::Connection& conn, const std::string& equipment = {},
                             const std::string& operation = {});
struct Recorded {
  std::string key, date, operator_alias, activity, equipment, product, tcpr, ouqu, oper;
  std::string product_desc, operation_desc, equipment_desc, equipment_memo, pror;
  vb::DateTime apon;
  int code = 0;
  double production_time = 0, setup_time = 0, quantity = 0, standard_time = 0;
};
// The programming's appointments, by appointment date and then by registration.
std::vector<Recorded> recorded(db::Connection& conn, const std::string& prom);
// Deletes the appointment with its time intervals and dictionary values, in one transaction.
void remove(const std::string& prmd_pkey);

// The order of the programming; empty when there is none.
std::string programming_order(db::Connection& conn, const std::string& prom);
// Sets the quantity of one appointment.
void set_quantity(db::Connection& conn, const std::string& prmd_pkey, double quantity);

// What a copy of appointments answers.
struct CopyOutcome {
  enum class Kind { Done, ProductNotInSheet, AlreadyCopied } kind = Kind::Done;
  std::string product_desc;  // of the appointment whose product the sheet lacks
  int copied = 0;
};
// Copies the appointments, with their time intervals and dictionary values, to the
// programming, in one transaction: refused, with nothing written, when the destination's
// routing sheet lacks the product of one of them, or when one was already copied there. A
// copy keeps everything of its origin but its key, programming, registration time and the
// link to the appointment whose partial quantity it continued (that one stays the origin's).
CopyOutcome copy(const std::vector<std::string>& prmd_pkeys, const std::string& destination);
// The same refusals, asked before the user confirms; the copy asks them again under its lock.
CopyOutcome check_copy(const std::vector<std::string>& prmd_pkeys, const std::string& destination);

// One appointment as the detail form shows and corrects it.
struct Detail {
  std::string key, prom, product, operation, code, equipment, tcpr, order_number;
  vb::DateTime apon;
  double production_time = 0, setup_time = 0, quantity = 0, standard_time = 0;
  bool concluded = false;
};
std::optional<Detail> detail(db::Connection& conn, const std::string& prmd_pkey);
// The products of the order's lines and its own product as one set, by description.
std::vector<Entry> order_products(db::Connection& conn, const std::string& prom);
// Rewrites the corrected columns of the appointment (numbers cut to three decimals); false
// when it is gone.
bool save_detail(db::Connection& conn, const Detail& d);

}  // namespace production::appointments

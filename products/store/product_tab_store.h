// The statements of the product card's pictures, technical notes, change log, quotations,
// grades, technical sheet and family path.
// Every value is a parameter; the writes run on the session's connection, so the card's save
// holds them in its own transaction and an undone save leaves none of them behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace products {

// The picture column of index 0 (small) or 1 (large).
const char* picture_column(int index);
// The stored bytes of a picture; null when the column is Null or the product is not stored.
std::optional<db::Bytes> read_picture(db::Connection& conn, const std::string& product_key,
                                      int index);
// Stores the bytes of a picture, or Null when `bytes` is null.
void write_picture(db::Connection& conn, const std::string& product_key, int index,
                   const std::optional<db::Bytes>& bytes);

struct NoteRow {
  std::string key;
  std::string title;
  std::string description;
  std::string image_name;
  std::string attachment_name;
  std::string user;
};
// The product's technical notes by title (then key), with the registering user's name; a note
// whose user no longer exists is not listed.
std::vector<NoteRow> read_notes(db::Connection& conn, const std::string& product_key);
// Its statement, to be sent with others (db::Connection::open_together), and the notes read
// from that statement's recordset; so for the quotations, customer prices and service prices.
db::Connection::Read notes_read(const std::string& product_key);
std::vector<NoteRow> notes_of(db::Recordset rs);
// The note's stored attachment and its file name; null without a row or stored bytes.
struct Attachment {
  std::string name;
  db::Bytes bytes;
};
std::optional<Attachment> read_attachment(db::Connection& conn, const std::string& note_key);
// Deletes the product's notes of the given keys (a key of another product is left alone).
void delete_notes(db::Connection& conn, const std::string& product_key,
                  const std::vector<std::string>& note_keys);

// Deletes the quotation with its links to purchase requisitions (where those are installed).
// Needs a transaction.
void delete_quotation(db::Connection& conn, const std::string& quotation_key);

// One change-log line of the product, dated by the server.
void add_change_log(db::Connection& conn, const std::string& product_key,
                    const std::string& user_key, const std::string& text);
struct ChangeLogRow {
  db::Value date;
  std::string user;
  std::string text;
};
// The product's change log, newest first; a line whose user no longer exists is not listed.
std::vector<ChangeLogRow> read_change_log(db::Connection& conn, const std::string& product_key);

struct QuotationRow {
  std::string key;
  std::string id;
  db::Value date;
  std::string supplier_key;
  std::string supplier_alias;
  db::Value net_price;
  db::Value icms;
  db::Value ipi;
  db::Value unit_price;
  db::Value delivery_days;
  bool preferred = false;
};
// The product's quotations, a supplier's together (by name), the newest first.
std::vector<QuotationRow> read_quotations(db::Connection& conn, const std::string& product_key);
db::Connection::Read quotations_read(const std::string& product_key);
std::vector<QuotationRow> quotations_of(db::Recordset rs);
// Marks `quotation_key` as the product's one preferred quotation, or none when it is null, in
// one statement: no moment leaves two quotations preferred.
void set_preferred_quotation(db::Connection& conn, const std::string& product_key,
                             const std::optional<std::string>& quotation_key);
// A supplier's default markup of list 1, 2 or 3; 0 when none.
double supplier_default_markup(db::Connection& conn, const std::string& supplier_key, int list);

// The grades, by name.
db::Recordset read_grades(db::Connection& conn);
// The product's grade (prod_progr_id) and grade parent (prod_grade_pai_prod_fkey).
db::Recordset read_grade_of(db::Connection& conn, const std::string& product_key);
// A product's code and description.
db::Recordset read_code_and_description(db::Connection& conn, const std::string& product_key);
// The products whose grade parent is the product, by code.
db::Recordset read_grade_children(db::Connection& conn, const std::string& product_key);
// The components of a technical sheet, in their order, with each one's own sheet.
db::Recordset read_sheet_components(db::Connection& conn, const std::string& sheet);
// A product's code, description and technical sheet.
db::Recordset read_sheet_head(db::Connection& conn, const std::string& product_key);
// The products whose technical sheet holds the product, with its quantity there.
db::Recordset read_sheets_using(db::Connection& conn, const std::string& product_key);
// A new unique id from the database (column "ID").
db::Recordset read_new_id(db::Connection& conn);
// The descriptions of a family's three levels.
db::Recordset read_family_path(db::Connection& conn, const std::string& family_key);

}  // namespace products

namespace products {

struct CustomerPriceRow {
  std::string customer;
  db::Value price;
  std::string customer_key;
  std::string key;
};
// The contract prices of the product, by customer name.
std::vector<CustomerPriceRow> read_customer_prices(db::Connection& conn,
                                                   const std::string& product_key);
db::Connection::Read customer_prices_read(const std::string& product_key);
std::vector<CustomerPriceRow> customer_prices_of(db::Recordset rs);

struct ServicePriceRow {
  std::string code;
  std::string description;
  std::string service_key;
  db::Value price;  // the product's general price of the service; 0 without one
};
// One row per operation with a service product, with the product's general price of it.
std::vector<ServicePriceRow> read_service_prices(db::Connection& conn,
                                                 const std::string& product_key);
db::Connection::Read service_prices_read(const std::string& product_key);
std::vector<ServicePriceRow> service_prices_of(db::Recordset rs);
struct ServicePrice {
  std::string service_key;
  db::Value price;
};
// Replaces the product's general service prices (contract prices are left alone) by the given
// ones, in one multi-row insert.
void write_service_prices(db::Connection& conn, const std::string& product_key,
                          const std::vector<ServicePrice>& prices);

// The grades, by name.
db::Recordset read_grades(db::Connection& conn);
// The product's grade (prod_progr_id) and grade parent (prod_grade_pai_prod_fkey).
db::Recordset read_grade_of(db::Connection& conn, const std::string& product_key);
// A product's code and description.
db::Recordset read_code_and_description(db::Connection& conn, const std::string& product_key);
// The products whose grade parent is the product, by code.
db::Recordset read_grade_children(db::Connection& conn, const std::string& product_key);
// The components of a technical sheet, in their order, with each one's own sheet.
db::Recordset read_sheet_components(db::Connection& conn, const std::string& sheet);
// A product's code, description and technical sheet.
db::Recordset read_sheet_head(db::Connection& conn, const std::string& product_key);
// The products whose technical sheet holds the product, with its quantity there.
db::Recordset read_sheets_using(db::Connection& conn, const std::string& product_key);
// A new unique id from the database (column "ID").
db::Recordset read_new_id(db::Connection& conn);
// The descriptions of a family's three levels.
db::Recordset read_family_path(db::Connection& conn, const std::string& family_key);

}  // namespace products

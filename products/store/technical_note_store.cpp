#include "products/store/technical_note_store.h"

#include <fstream>
#include <iterator>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/binary_file.h"

namespace products::technical {

namespace {

constexpr const char* kSource = "Cls_Product_Techinical.Save_Techinical()";

std::optional<db::Bytes> read_file(const std::string& path) { return vb::read_binary_file(path); }

// The columns and values a file change adds to the statement.
void add_file(const FileChange& change, const char* name_column, const char* bytes_column,
              std::optional<db::Bytes>& bytes, std::string& sets, std::vector<db::Value>& params) {
  if (change.kind == FileChange::Kind::Keep) return;
  if (change.kind == FileChange::Kind::Remove) {
    sets += std::string(", ") + name_column + " = NULL, " + bytes_column + " = NULL";
    return;
  }
  params.push_back(db::Value(change.name));
  sets += std::string(", ") + name_column + " = $" + std::to_string(params.size());
  params.push_back(db::Value(std::move(*bytes)));
  sets += std::string(", ") + bytes_column + " = $" + std::to_string(params.size());
}

}  // namespace

std::optional<Note> load(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT prte_pkey, prte_prod_fkey, prte_title, prte_description, prte_cust_fkey,"
      " COALESCE(prte_show_in_vivi, 0), prte_image_name, prte_anexo_name FROM Product_Techinical"
      " WHERE prte_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  Note n;
  n.key = core::text_of(rs, 0);
  n.product = core::text_of(rs, 1);
  n.title = core::trimmed(rs, 2);
  n.description = core::trimmed(rs, 3);
  n.customer = core::trimmed(rs, 4);
  n.show_in_order = core::flag(rs, 5);
  n.image_name = core::trimmed(rs, 6);
  n.attachment_name = core::trimmed(rs, 7);
  return n;
}

std::optional<std::string> save(db::Connection& conn, const Note& note, const FileChange& image,
                                const FileChange& attachment) {
  // The files are read before anything is written.
  std::optional<db::Bytes> image_bytes, attachment_bytes;
  if (image.kind == FileChange::Kind::Store && !(image_bytes = read_file(image.path)))
    return std::nullopt;
  if (attachment.kind == FileChange::Kind::Store &&
      !(attachment_bytes = read_file(attachment.path)))
    return std::nullopt;
  Marn_Generic::TransactionScope scope(conn, kSource);
  std::string key = note.key;
  if (key.empty()) {
    key = core::text_of(conn.open("SELECT NEWID()"), 0);
    conn.execute("INSERT INTO Product_Techinical (prte_pkey, prte_prod_fkey) VALUES ($1, $2)",
                 {db::Value(key), db::Value(note.product)});
  }
  std::vector<db::Value> params{db::Value(key),
                                db::Value(note.title),
                                db::Value(note.description),
                                db::Value(Session().UserKey),
                                note.customer.empty() ? db::Value() : db::Value(note.customer),
                                db::Value(note.show_in_order ? 1 : 0)};
  std::string sets =
      "prte_title = $2, prte_description = $3, prte_regi_date = GETDATE(), prte_cuse_fkey = $4,"
      " prte_cust_fkey = $5, prte_show_in_vivi = $6::smallint";
  add_file(image, "prte_image_name", "prte_image", image_bytes, sets, params);
  add_file(attachment, "prte_anexo_name", "prte_anexo", attachment_bytes, sets, params);
  conn.execute("UPDATE Product_Techinical SET " + sets + " WHERE prte_pkey = $1", params);
  scope.commit();
  return key;
}

bool write_stored_file(db::Connection& conn, const std::string& key, bool image,
                       const std::string& path) {
  db::Recordset rs = conn.open(std::string("SELECT ") + (image ? "prte_image" : "prte_anexo") +
                                   " FROM Product_Techinical WHERE prte_pkey = $1",
                               {db::Value(key)});
  if (rs.EOF_()) return false;
  const db::Value stored = rs.Fields(0).Value();
  if (stored.is_null()) return false;
  const db::Bytes& bytes = stored.as_bytes();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool remove(db::Connection& conn, const std::string& key) {
  conn.execute("DELETE FROM Product_Techinical WHERE prte_pkey = $1", {db::Value(key)});
  return true;
}

std::string product_caption(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open("SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                               {db::Value(product)});
  if (rs.EOF_()) return "";
  const std::string code = core::trimmed(rs, 0);
  return code.empty() ? "" : code + " - " + core::trimmed(rs, 1);
}

std::optional<std::pair<std::string, std::string>> find_customer(db::Connection& conn,
                                                                 const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT cust_pkey, cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return std::make_pair(core::trimmed(rs, 0), core::trimmed(rs, 1));
}

}  // namespace products::technical

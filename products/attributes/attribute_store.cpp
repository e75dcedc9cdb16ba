/*
 * Reads the intelligent-code structure through queries on the session's connection and writes
 * three things: a value's flag, a value's name and a product's list of choices. The definition
 * lists share one row reader, so their queries select the same columns in the same order. Each
 * write opens a transaction scope first and commits as its last step. The two that change a value
 * record an audit event before the update, so event and change are kept or dropped together.
 */
#include "products/attributes/attribute_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/Cls_Voq_Evento.h"
#include "core/session/session_context.h"

namespace products::attributes {
namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kEditor = "frmProduct_Inteligent_Code";
constexpr const char* kValues = "Product_Attribute_Definition_Values";

// Reads by position: key, name, code size. A NULL size becomes 0 here, not the struct's default of
// 1, so callers can receive a size below the editor's minimum.
std::vector<Definition> definitions_of(db::Recordset rs) {
  std::vector<Definition> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back(
        {core::text_of(rs, 0), core::trimmed(rs, 1),
         static_cast<int>(rs.Fields(2).Value().is_null() ? 0 : rs.Fields(2).Value().to_long())});
  }
  return out;
}

}  // namespace

// The key breaks ties, so groups that share a position still list in a fixed order.
std::vector<Group> groups() {
  std::vector<Group> out;
  for (db::Recordset rs = conn().open("SELECT patg_pkey, patg_nome FROM Product_Attribute_Group "
                                      "ORDER BY patg_order, patg_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  }
  return out;
}

std::vector<Definition> definitions() {
  return definitions_of(conn().open(
      "SELECT patd_pkey, patd_atribute_name, patd_code_size FROM Product_Attribute_Definition"
      " ORDER BY patd_atribute_name, patd_pkey"));
}

// The inner join leaves out a membership whose definition row is gone.
std::vector<Definition> group_definitions(const std::string& group) {
  return definitions_of(conn().open(
      "SELECT patd_pkey, patd_atribute_name, patd_code_size FROM Product_Attribute_Definition"
      " INNER JOIN Product_Attribute_Group_Definition ON patd_pkey = pagd_patd_fkey"
      " WHERE pagd_patg_fkey = $1 ORDER BY pagd_order, patd_pkey",
      {db::Value(group)}));
}

// For a group without members the subquery is empty, so every definition is returned.
std::vector<Definition> definitions_outside(const std::string& group) {
  return definitions_of(conn().open(
      "SELECT patd_pkey, patd_atribute_name, patd_code_size FROM Product_Attribute_Definition"
      " WHERE patd_pkey NOT IN (SELECT pagd_patd_fkey FROM Product_Attribute_Group_Definition"
      " WHERE pagd_patg_fkey = $1) ORDER BY patd_atribute_name, patd_pkey",
      {db::Value(group)}));
}

std::vector<Value> values_of(const std::string& definition) {
  std::vector<Value> out;
  for (db::Recordset rs =
           conn().open("SELECT padv_pkey, padv_code, padv_value_name, padv_inativo"
                       " FROM Product_Attribute_Definition_Values WHERE padv_patd_fkey = $1"
                       " ORDER BY padv_code, padv_pkey",
                       {db::Value(definition)});
       !rs.EOF_(); rs.MoveNext()) {
    Value v{core::text_of(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2), std::nullopt};
    const db::Value flag = rs.Fields(3).Value();
    // A NULL flag stays nullopt, so callers can tell it from a stored 0; any non-zero number
    // counts as inactive.
    if (!flag.is_null()) v.inactive = flag.to_long() != 0;
    out.push_back(std::move(v));
  }
  return out;
}

// Unlike values_of, this treats a NULL flag as active, because COALESCE turns it into 0. The
// end-of-rows test comes first so that no field is read when the key matches nothing.
bool value_inactive(const std::string& value) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(padv_inativo, 0) <> 0 FROM Product_Attribute_Definition_Values"
      " WHERE padv_pkey = $1",
      {db::Value(value)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

// The shown name goes only into the event text; the row is found by its key. With `inactive` true
// the event says INATIVADO and the column gets 1, otherwise ATIVADO and 0.
void set_value_inactive(const std::string& value, const std::string& shown_name, bool inactive) {
  const std::string source = std::string(kEditor) + ".cmdAtivar_Atributo_Click()";
  Marn_Generic::TransactionScope tx(source);
  Cls_Voq_Evento().Criar_Evento(
      7, 1,
      std::string("Código Inteligente: Valor de Atributo ") + (inactive ? "Inativado" : "Ativado"),
      source, kValues, value, "",
      "O Valor de Atributo [" + shown_name + "] foi " + (inactive ? "INATIVADO" : "ATIVADO"));
  conn().execute(
      "UPDATE Product_Attribute_Definition_Values SET padv_inativo = $2"
      " WHERE padv_pkey = $1",
      {db::Value(value), db::Value(inactive ? 1 : 0)});
  tx.commit();
}

// The old name comes from the caller and feeds only the event memo, for example "DE: AZUL | PARA:
// VERDE".
void rename_value(const std::string& value, const std::string& old_name,
                  const std::string& new_name) {
  const std::string source = std::string(kEditor) + ".cmdRenomear_Atributo_Click()";
  Marn_Generic::TransactionScope tx(source);
  Cls_Voq_Evento().Criar_Evento(7, 1, "Código Inteligente: Valor de Atributo Alterado", source,
                                kValues, value, "", "DE: " + old_name + " | PARA: " + new_name);
  conn().execute(
      "UPDATE Product_Attribute_Definition_Values SET padv_value_name = $2 WHERE padv_pkey = $1",
      {db::Value(value), db::Value(new_name)});
  tx.commit();
}

// COALESCE keeps a NULL code or name from turning the whole text NULL: code "01" and name "BRANCO"
// give "01 - BRANCO", and a missing code gives " - BRANCO".
std::vector<ProductAttribute> product_attributes(const std::string& product) {
  std::vector<ProductAttribute> out;
  for (db::Recordset rs = conn().open(
           "SELECT prat_patd_fkey, patd_atribute_name, padv_pkey,"
           " btrim(COALESCE(padv_code::text, '')) || ' - ' ||"
           " btrim(COALESCE(padv_value_name::text, ''))"
           " FROM Product_Attributes"
           " INNER JOIN Product_Attribute_Definition ON prat_patd_fkey = patd_pkey"
           " INNER JOIN Product_Attribute_Definition_Values ON prat_padv_fkey = padv_pkey"
           " WHERE prat_prod_fkey = $1 ORDER BY prat_seq",
           {db::Value(product)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(
        {core::text_of(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2), core::text_of(rs, 3)});
  }
  return out;
}

void save_product_attributes(const std::string& product,
                             const std::vector<std::pair<std::string, std::string>>& rows) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmProduct_Atributes.cmdSalvar_Click()");
  // The product row is locked, not its attribute rows, because a product without attributes has
  // none to lock. This must come before the delete.
  c.execute("SELECT 1 FROM Product WHERE prod_pkey = $1 FOR UPDATE", {db::Value(product)});
  c.execute("DELETE FROM Product_Attributes WHERE prat_prod_fkey = $1", {db::Value(product)});
  // An empty list inserts nothing, which leaves the product without attributes. The insert does
  // not supply prat_seq, the column product_attributes sorts by.
  for (const auto& [definition, value] : rows) {
    c.execute(
        "INSERT INTO Product_Attributes (prat_pkey, prat_prod_fkey, prat_patd_fkey,"
        " prat_padv_fkey) VALUES (NEWID(), $1, $2, $3)",
        {db::Value(product), db::Value(definition), db::Value(value)});
  }
  tx.commit();
}

}  // namespace products::attributes

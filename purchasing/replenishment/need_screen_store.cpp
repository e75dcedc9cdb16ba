/*
 * Builds and runs the queries behind the replenishment needs screen. A `NeedFilter` passes through
 * `where`, which turns it into a condition and appends its values to a parameter list; the current
 * list, the breakdown and the saving of a list all add that condition to the same joins,
 * `kNeedJoins`, so they select the same products. Most lists come back as open recordsets whose
 * column aliases are the grid's captions, while small lookups return structs. Placeholder numbers
 * follow the parameter list's length, so values a statement needs for itself must be in the list
 * before `where` is called.
 */
#include "purchasing/replenishment/need_screen_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace purchasing::replenishment::screen {

namespace {

// Holds its own SQL quotes, because it is spliced into statements as a literal and not bound as a
// parameter.
constexpr const char* kNotInformed = "'<NÃO INFORMADO>'";

// The column name goes into the SQL as it is, so pass only names fixed in the code. A NULL flag
// reads as 'NÃO'.
std::string yes_no(const char* column) {
  return std::string("CASE WHEN COALESCE(Product.") + column + ", 0) = 1 THEN 'SIM' ELSE 'NÃO' END";
}

// The joins of the need list: products keep their row without a manufacturer, a family or a
// supplier, whose columns are then empty.
constexpr const char* kNeedJoins =
    " FROM Report_Necessidade_Compra"
    " LEFT JOIN Distributor ON Report_Necessidade_Compra.dist_preferencial_fkey = dist_pkey"
    " INNER JOIN Product ON Report_Necessidade_Compra.prod_pkey = Product.prod_pkey"
    " LEFT JOIN Product_Type ON Product.prod_tipr_fkey = tipr_code"
    " LEFT JOIN Factory ON Product.prod_fact_fkey = fact_pkey"
    " LEFT JOIN FamilyL3 ON Product.prod_fal3_fkey = fal3_pkey"
    " LEFT JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
    " LEFT JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey";

// Makes a "contains" pattern in which the user's wildcards are ordinary characters. Backslash is
// PostgreSQL's default LIKE escape, so it must be escaped as well: 50%_A becomes %50\%\_A%.
std::string like_part(const std::string& text) {
  std::string out = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out + "%";
}

// The filter as a condition over the need list's joins, its values appended to `params`.
std::string where(const NeedFilter& f, std::vector<db::Value>& params) {
  std::vector<std::string> c;
  // Appends a value and returns its placeholder, numbered from the list's length after the append.
  // With two values already present the first filter value becomes $3, which is how `save_list`
  // puts its own values ahead.
  auto param = [&](db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  };
  // No chosen type means no restriction, rather than no rows. The chosen ones are bound as one
  // packed text, so any number of them takes a single placeholder.
  if (!f.product_types.empty()) {
    std::string packed;
    for (std::size_t i = 0; i < f.product_types.size(); ++i)
      packed += (i ? "\x1f" : "") + f.product_types[i];
    c.push_back("Product.prod_tipr_fkey = ANY(string_to_array(" + param(db::Value(packed)) +
                "::text, chr(31))::citext[])");
  }
  // A code of blanks alone adds no condition, and surrounding blanks are not searched for.
  if (!vb::Trim(f.code).empty())
    c.push_back("Product.prod_bar__code LIKE " + param(db::Value(like_part(vb::Trim(f.code)))));
  if (!vb::Trim(f.description).empty())
    c.push_back("Product.prod_desc LIKE " + param(db::Value(like_part(vb::Trim(f.description)))));
  if (f.need_positive) c.push_back("Necessidade > 0");
  // Compares the minimum with stock that is available, on order, in production or in quarantine;
  // reserved stock is not counted. A minimum of 10 against 2 + 3 + 1 + 0 = 6 passes, and a missing
  // minimum counts as 0.
  if (f.below_minimum)
    c.push_back(
        "COALESCE(Product.prod_min__qty, 0) > (Encomendado + stoc_actu_qty + em_producao +"
        " em_quarentena)");
  if (f.reserved) c.push_back("stoc_lock_qty > 0");
  if (f.on_order) c.push_back("Encomendado > 0");
  if (f.in_production) c.push_back("em_producao > 0");
  if (f.negative_free) c.push_back("stoc_actu_qty < 0");
  // A product is composed when `prod_prmo_fkey` is neither NULL nor blank. The next condition is
  // the exact opposite, so setting both flags gives an empty list.
  if (f.composed) c.push_back("NULLIF(btrim(Product.prod_prmo_fkey::text), '') IS NOT NULL");
  if (f.final) c.push_back("NULLIF(btrim(Product.prod_prmo_fkey::text), '') IS NULL");
  if (f.own_use) c.push_back("Product.prod_consumo_proprio = 1");
  if (f.imported) c.push_back("Product.prod_importado = 1");
  if (f.raw) c.push_back("Product.prod_materia_prima = 1");
  if (f.finished) c.push_back("Product.prod_acabado = 1");
  // An undefined origin means neither bought nor made, with NULL read as 0. It takes precedence:
  // `bought` and `made` are then not looked at, since adding either would exclude every row.
  if (f.undefined_origin) {
    c.push_back(
        "COALESCE(Product.prod_comprado, 0) = 0 AND COALESCE(Product.prod_fabricado, 0) = 0");
  } else {
    // With both flags set, a product must be bought and made, not one of the two.
    if (f.bought) c.push_back("Product.prod_comprado = 1");
    if (f.made) c.push_back("Product.prod_fabricado = 1");
  }
  // A NULL mark counts as not ignored. Values other than 0 and 1 add no condition, which lists
  // both kinds.
  if (f.ignored == 0) c.push_back("COALESCE(Product.prod_ignorar_reposicao, 0) = 0");
  if (f.ignored == 1) c.push_back("Product.prod_ignorar_reposicao = 1");
  std::string out;
  // No part contains a top-level OR, so they can be joined without parentheses. A part added later
  // with an OR needs its own. An empty result means no filter, and callers must then leave out the
  // WHERE.
  for (const std::string& part : c) out += (out.empty() ? "" : " AND ") + part;
  return out;
}

// The classification columns both lists show, from the product's current data.
std::string product_columns() {
  // `save_list` inserts these columns by position, so their order must match the end of its column
  // list, from `rncsv_Natureza` to `rncsv_Alerta_Produto`. The text starts with a space and ends
  // without a comma, so the caller supplies the commas around it.
  return std::string(" CASE WHEN COALESCE(Product.prod_service, 0) = 1 THEN 'Serviço' ELSE") +
         " 'Produto' END AS \"Natureza\", " + yes_no("prod_importado") +
         " AS \"Class - Importado?\", " + yes_no("prod_consumo_proprio") +
         " AS \"Class - Consumo Próprio?\", " + yes_no("prod_acabado") +
         " AS \"Class - Produto Acabado?\", " + yes_no("prod_materia_prima") +
         " AS \"Class - Matéria-Prima?\", CASE WHEN NULLIF(btrim(Product.prod_prmo_fkey::text),"
         " '') IS NULL THEN 'NÃO' ELSE 'SIM' END AS \"Class - Composto?\","
         " COALESCE(Product.prod_localizacao, '') AS \"Localização\", " +
         yes_no("prod_fabricado") + " AS \"Fabricado\", " + yes_no("prod_comprado") +
         " AS \"Comprado\", btrim(COALESCE(Product.prod_memo_alerta, '')) AS \"Alerta_Produto\"";
}

// Starts with a comma because it always follows other columns, and needs both Product and Factory
// in the joins. These three are not stored with a saved list; `saved_list` reads them afresh, so
// they can differ from the day it was saved.
constexpr const char* kCurrentProductColumns =
    ", btrim(COALESCE(Product.prod_memo, '')) AS \"Observações Produto\","
    " btrim(COALESCE(fact_desc, '')) AS \"Fabricante\","
    " COALESCE(Product.prod_codigo_fabricante, '') AS \"Cód Fabricante\"";

}  // namespace

std::vector<Warehouse> warehouses(db::Connection& conn) {
  // The key breaks ties between equal descriptions, so the order stays the same from call to call.
  db::Recordset rs =
      conn.open("SELECT almx_pkey, almx_desc FROM Almoxarifados ORDER BY almx_desc, almx_pkey");
  std::vector<Warehouse> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "almx_pkey"), core::trimmed(rs, "almx_desc")});
  return out;
}

db::Recordset current_needs(db::Connection& conn, const NeedFilter& filter) {
  std::vector<db::Value> params;
  // The statement must be built before the query is opened, because building it is what fills
  // `params`.
  const std::string statement = current_needs_statement(filter, params);
  return conn.open(statement, params);
}

std::string current_needs_statement(const NeedFilter& filter, std::vector<db::Value>& params) {
  // Values are appended to what the caller already holds, and the placeholders count from there.
  // Whoever runs the statement elsewhere must pass the whole list in the same order. The physical
  // balance below adds the available, reserved and indirectly reserved stock: 5 + 3 + 2 shows 10.
  const std::string condition = where(filter, params);
  return (std::string("SELECT '' AS \" \", Report_Necessidade_Compra.prod_pkey,") +
          " btrim(Product.prod_bar__code) AS \"Código\", Product.prod_desc AS \"Descrição\","
          " Product.prod_unit AS \"UN\", stoc_actu_qty AS \"Disponível\", stoc_lock_qty AS"
          " \"Empenhado\", Empenho_Indireto AS \"Empenho Indireto\", stoc_actu_qty +"
          " stoc_lock_qty + Empenho_Indireto AS \"Saldo Físico\", Encomendado AS \"Encomendado\","
          " em_producao AS \"Em Produção\", em_quarentena AS \"Em Quarentena\","
          " Product.prod_min__qty AS \"Mínimo\", Product.prod_max__qty AS \"Máximo\","
          " Necessidade AS \"Necessidade\", COALESCE(dist_alia, " +
          kNotInformed + ") AS \"Fornecedor - Fantasia\", COALESCE(dist_desc, " + kNotInformed +
          ") AS \"Fornecedor - Razão Social\", COALESCE(tipr_desc, " + kNotInformed +
          ") AS \"Tipo de Produto\", fal1_desc AS \"Família N1\", fal2_desc AS \"Família N2\","
          " fal3_desc AS \"Família N3\"," +
          product_columns() + kCurrentProductColumns + kNeedJoins +
          (condition.empty() ? "" : " WHERE " + condition) +
          " ORDER BY Product.prod_desc, Report_Necessidade_Compra.prod_pkey");
}

db::Recordset saved_list(db::Connection& conn, const std::string& list) {
  // The quantities, names and classifications are the stored ones and do not follow later changes
  // to the product. The inner join drops stored rows whose product no longer exists, while a
  // missing manufacturer only leaves its column empty. The stored row's key settles equal
  // descriptions.
  return conn.open(
      std::string("SELECT '' AS \" \", rncsv_prod_pkey, rncsv_Codigo AS \"Código\",") +
          " rncsv_Descricao AS \"Descrição\", rncsv_UN AS \"UN\", rncsv_Disponivel AS"
          " \"Disponível\", rncsv_Empenhado AS \"Empenhado\", rncsv_Empenho_Indireto AS"
          " \"Empenho Indireto\", rncsv_Saldo_Fisico AS \"Saldo Físico\", rncsv_Encomendado AS"
          " \"Encomendado\", rncsv_Em_Producao AS \"Em Produção\", rncsv_Em_Quarentena AS"
          " \"Em Quarentena\", rncsv_Minimo AS \"Mínimo\", rncsv_Maximo AS \"Máximo\","
          " rncsv_Necessidade AS \"Necessidade\", rncsv_Fornecedor_Fantasia AS"
          " \"Fornecedor - Fantasia\", rncsv_Fornecedor_Razao_Social AS"
          " \"Fornecedor - Razão Social\", rncsv_Tipo_Produto AS \"Tipo de Produto\","
          " rncsv_Familia_N1 AS \"Família N1\", rncsv_Familia_N2 AS \"Família N2\","
          " rncsv_Familia_N3 AS \"Família N3\", rncsv_Natureza AS \"Natureza\","
          " rncsv_Class_Importado AS \"Class - Importado?\", rncsv_Class_Consumo_Proprio AS"
          " \"Class - Consumo Próprio?\", rncsv_Class_Produto_Acabado AS"
          " \"Class - Produto Acabado?\", rncsv_Class_Materia_Prima AS"
          " \"Class - Matéria-Prima?\", rncsv_Class_Composto AS \"Class - Composto?\","
          " rncsv_Localizacao AS \"Localização\", rncsv_Fabricado AS \"Fabricado\","
          " rncsv_Comprado AS \"Comprado\", rncsv_Alerta_Produto AS \"Alerta_Produto\"" +
          kCurrentProductColumns +
          " FROM Report_Necessidade_Compra_Salvo INNER JOIN Product ON rncsv_prod_pkey ="
          " Product.prod_pkey LEFT JOIN Factory ON Product.prod_fact_fkey = fact_pkey"
          " WHERE rncsv_ID = $1 ORDER BY rncsv_Descricao, rncsv_pkey",
      {db::Value(list)});
}

db::Recordset indirect_children(db::Connection& conn, const std::string& product) {
  // Goes one level down: only the rows recorded directly under this product, not the components of
  // its components. A component recorded twice appears twice, in the order of `Pkey`.
  return conn.open(
      "SELECT E.prod_pkey, btrim(P.prod_bar__code) AS code, btrim(P.prod_desc) AS description,"
      " btrim(P.prod_unit) AS unit, E.Empenho_Indireto FROM"
      " Report_Necessidade_Compra_Empenho_Indireto E INNER JOIN Product P ON E.prod_pkey ="
      " P.prod_pkey WHERE E.Necessidade_prod_pkey_fkey = $1 ORDER BY P.prod_desc, E.Pkey",
      {db::Value(product)});
}

db::Recordset breakdown(db::Connection& conn, const std::string& product,
                        const NeedFilter& filter) {
  std::vector<db::Value> params;
  std::string restriction;
  // A given product wins and the filter is not consulted, so its breakdown shows even when the
  // list's filter would hide it. Either way the product key or the filter's first value is $1.
  if (!product.empty()) {
    params.push_back(db::Value(product));
    restriction = "mrp1_prod_fkey = $1";
  } else {
    // The filter is applied in a subquery with the need list's own joins, because its conditions
    // name columns of those tables. Using IN also keeps a breakdown row from being repeated when
    // several need rows match its product.
    const std::string condition = where(filter, params);
    restriction = std::string("mrp1_prod_fkey IN (SELECT Report_Necessidade_Compra.prod_pkey") +
                  kNeedJoins + (condition.empty() ? "" : " WHERE " + condition) + ")";
  }
  // Builds the text naming who asked for the quantity, for one side of the row. The first key
  // present decides, in the order sales order item, production order, service order; a key that is
  // NULL or equal to `zero` counts as absent, and with none present the text is 'ESTOQUE'. A sales
  // order numbered 123 shows as PV [123]. `side` must be "direto" or "final", since it completes
  // column names and picks the OP_ and OS_ join aliases below.
  auto requester = [](const char* side) {
    const std::string s(side);
    const std::string zero = "'00000000-0000-0000-0000-000000000000'";
    return "CASE WHEN COALESCE(mrp1_requisitante_" + s + "_seli_fkey, " + zero + ") <> " + zero +
           " THEN 'PV [' || COALESCE((SELECT btrim(vivi_docu_numb) FROM Sell_Order_Iten JOIN"
           " Sell_Order ON seli_vivi_fkey = vivi_pkey WHERE seli_pkey = mrp1_requisitante_" +
           s + "_seli_fkey), '') || ']' WHEN COALESCE(mrp1_requisitante_" + s + "_pror_fkey, " +
           zero + ") <> " + zero + " THEN 'OP [' || OP_" + (s == "direto" ? "Direto" : "Final") +
           ".pror_docu_numb || ']' WHEN COALESCE(" + "mrp1_requisitante_" + s + "_oser_fkey, " +
           zero + ") <> " + zero + " THEN 'OS [' || OS_" + (s == "direto" ? "Direto" : "Final") +
           ".oser_docu_numb || ']' ELSE 'ESTOQUE' END";
  };
  // A row without `mrp1_indireto_id` is shown as 'Direto'; one that `copy_indirect` made from an
  // assembled product's row is 'Indireto'. Production and service orders are each joined twice,
  // once per requester side, so the two sides can name different documents. Within a product the
  // rows follow the same limit date and id order as `walk_rows`.
  return conn.open(
      "SELECT '' AS \" \", btrim(prod_bar__code) AS \"Código\", prod_desc AS \"Produto\","
      " mrp1_saldo_empenhado AS \"Saldo Necessário\", CASE WHEN COALESCE(mrp1_indireto_id, -1)"
      " = -1 THEN 'Direto' ELSE 'Indireto' END AS \"Tipo Empenho\", mrp1_data_limite AS"
      " \"Data Limite\", " +
          requester("direto") + " AS \"Requisitor Direto\", " + requester("final") +
          " AS \"Requisitor Final\", mrp1_consumo_saldo_fisico AS \"Consumo do Fisico\","
          " mrp1_consumo_saldo_encomendado AS \"Consumo do Encomendado\","
          " mrp1_consumo_saldo_em_producao AS \"Consumo do Em Produção\","
          " mrp1_consumo_saldo_em_quarentena AS \"Consumo da Quarentena\","
          " mrp1_consumo_saldo_necessidade AS \"Consumo da Reposição\", mrp1_data_entrega AS"
          " \"Data Entrega\", mrp1_lead_time_reposicao AS \"Lead-Time Reposição\","
          " mrp1_lead_time_produtivo AS \"Lead-Time Produtivo\", mrp1_lead_time_admin AS"
          " \"Lead-Time Administrativo\", mrp1_id, mrp1_prod_fkey,"
          " mrp1_requisitante_direto_seli_fkey, mrp1_requisitante_direto_pror_fkey,"
          " mrp1_requisitante_direto_oser_fkey, mrp1_requisitante_final_seli_fkey,"
          " mrp1_requisitante_final_pror_fkey, mrp1_requisitante_final_oser_fkey FROM MRP_1"
          " INNER JOIN Product ON mrp1_prod_fkey = prod_pkey"
          " LEFT JOIN Production_Order OP_Direto ON mrp1_requisitante_direto_pror_fkey ="
          " OP_Direto.pror_pkey LEFT JOIN Production_Order OP_Final ON"
          " mrp1_requisitante_final_pror_fkey = OP_Final.pror_pkey LEFT JOIN OS OS_Direto ON"
          " mrp1_requisitante_direto_oser_fkey = OS_Direto.oser_pkey LEFT JOIN OS OS_Final ON"
          " mrp1_requisitante_final_oser_fkey = OS_Final.oser_pkey WHERE " +
          restriction + " ORDER BY prod_desc, mrp1_data_limite, mrp1_id",
      params);
}

std::vector<SavedList> saved_lists(db::Connection& conn) {
  // Collapses the stored rows to one entry per list. MIN only serves to pick a value, as
  // `save_list` gives all rows of a list one user and writes them in a single statement. The LEFT
  // JOINs keep a list whose user or employee cannot be found, with an empty name, so it can still
  // be opened or deleted.
  db::Recordset rs = conn.open(
      "SELECT l.rncsv_ID, l.saved, upper(btrim(COALESCE(empl_desc, ''))) AS name FROM (SELECT"
      " rncsv_ID, MIN(rncsv_Data_Lista) AS saved, MIN(rncsv_cuse_fkey) AS saver FROM"
      " Report_Necessidade_Compra_Salvo GROUP BY rncsv_ID) l LEFT JOIN VOQ_User ON cuse_pkey ="
      " l.saver LEFT JOIN Employee ON cuse_empl_fkey = empl_pkey ORDER BY l.saved, l.rncsv_ID");
  std::vector<SavedList> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "rncsv_id"),
                   core::date_of(rs, "saved").value_or(vb::DateTime()), core::text_of(rs, "name")});
  return out;
}

long long save_list(db::Connection& conn, const NeedFilter& filter, const std::string& user) {
  // One id for the whole list, drawn before the statement that writes it.
  const std::string id = core::text_of(conn.open("SELECT NEWID()::text AS id"), "id");
  // The user and the list id take $1 and $2 before `where` runs, so the filter's values start at
  // $3. The SELECT below uses them in the other order, id first, to follow the column list.
  std::vector<db::Value> params = {db::Value(user), db::Value(id)};
  const std::string condition = where(filter, params);
  Marn_Generic::TransactionScope tx(conn, "frmNecessidade_Reposicao.Salvar_Listagem()");
  // Source columns are matched to the column list by position, and the aliases from
  // `product_columns` have no effect here, so a column added to one side must be added at the same
  // place on the other. Text such as the supplier and family names is copied, which keeps the list
  // as it was when saved. If no product passes the filter, nothing is stored and the result is 0.
  const long long rows = conn.execute(
      "INSERT INTO Report_Necessidade_Compra_Salvo (rncsv_ID, rncsv_Data_Lista, rncsv_cuse_fkey,"
      " rncsv_prod_pkey, rncsv_Codigo, rncsv_Descricao, rncsv_UN, rncsv_Disponivel,"
      " rncsv_Empenhado, rncsv_Empenho_Indireto, rncsv_Saldo_Fisico, rncsv_Encomendado,"
      " rncsv_Em_Producao, rncsv_Em_Quarentena, rncsv_Minimo, rncsv_Maximo, rncsv_Necessidade,"
      " rncsv_Fornecedor_Fantasia, rncsv_Fornecedor_Razao_Social, rncsv_Tipo_Produto,"
      " rncsv_Familia_N1, rncsv_Familia_N2, rncsv_Familia_N3, rncsv_Natureza,"
      " rncsv_Class_Importado, rncsv_Class_Consumo_Proprio, rncsv_Class_Produto_Acabado,"
      " rncsv_Class_Materia_Prima, rncsv_Class_Composto, rncsv_Localizacao, rncsv_Fabricado,"
      " rncsv_Comprado, rncsv_Alerta_Produto) SELECT $2, GETDATE(), $1,"
      " Report_Necessidade_Compra.prod_pkey, btrim(Product.prod_bar__code), Product.prod_desc,"
      " Product.prod_unit, stoc_actu_qty, stoc_lock_qty, Empenho_Indireto, stoc_actu_qty +"
      " stoc_lock_qty, Encomendado, em_producao, em_quarentena, Product.prod_min__qty,"
      " Product.prod_max__qty, Necessidade, COALESCE(dist_alia, " +
          std::string(kNotInformed) + "), COALESCE(dist_desc, " + kNotInformed +
          "), COALESCE(tipr_desc, " + kNotInformed + "), fal1_desc, fal2_desc, fal3_desc," +
          product_columns() + kNeedJoins + (condition.empty() ? "" : " WHERE " + condition) +
          " ORDER BY Product.prod_desc",
      params);
  // Reached only when the insert has returned without throwing, so a count goes back to the caller
  // only for a committed list.
  tx.commit();
  return rows;
}

void delete_list(db::Connection& conn, const std::string& list) {
  // A list exists only as its rows, so deleting those with its id removes it entirely. An unknown
  // id deletes nothing.
  conn.execute("DELETE FROM Report_Necessidade_Compra_Salvo WHERE rncsv_ID = $1",
               {db::Value(list)});
}

db::Recordset reservations(db::Connection& conn, const std::string& warehouse,
                           const std::vector<std::string>& products) {
  std::string packed;
  // Packed as one parameter with chr(31) between the keys, which therefore must not contain it.
  // With no products the array is empty and no reservation is returned.
  for (std::size_t i = 0; i < products.size(); ++i) packed += (i ? "\x1f" : "") + products[i];
  // The LEFT JOINs keep reservations that have no sales order item or no production order, with
  // NULL in those columns. The production order key is taken from the movement item itself, so the
  // order's own table is not needed.
  return conn.open(
      "SELECT stol_qty, vivi_pkey, stol_seli_fkey, poit_pror_fkey, stoc_prod_fkey FROM"
      " Stock_Lock INNER JOIN Stock ON stol_stoc_fkey = stoc_pkey"
      " LEFT JOIN Sell_Order_Iten ON stol_seli_fkey = seli_pkey"
      " LEFT JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " LEFT JOIN Production_Order_Moviment_Itens ON stol_poit_fkey = poit_pkey"
      " WHERE stoc_almx_fkey = $1 AND stoc_prod_fkey = ANY(string_to_array($2::text,"
      " chr(31))::citext[]) ORDER BY stoc_prod_fkey, stol_pkey",
      {db::Value(warehouse), db::Value(packed)});
}

std::string product_code(db::Connection& conn, const std::string& product) {
  db::Recordset rs =
      conn.open("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1", {db::Value(product)});
  // An unknown product gives an empty text, which the caller cannot tell from a product whose code
  // is blank.
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::optional<ProductType> product_type(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open("SELECT tipr_code, tipr_desc FROM Product_Type WHERE tipr_code = $1",
                               {db::Value(key)});
  // An unknown key gives no value, so unlike `product_code` a missing type can be told from one
  // with an empty description.
  if (rs.EOF_()) return std::nullopt;
  return ProductType{core::trimmed(rs, "tipr_code"), core::trimmed(rs, "tipr_desc")};
}

}  // namespace purchasing::replenishment::screen

/*
 * Finds customers' vehicles by id or plate and writes them on the connection the caller passes in.
 * Both writers open a transaction, claim the plate through plate_taken and commit as their last
 * step, so each refusal returns before the commit. Lookups compare plates trimmed and upper-cased,
 * which lets a plate stored in lower case still be found. The text "0KM" is exempt from
 * uniqueness: many vehicles may carry it, and a search for it finds none.
 */
#include "services/setup/customer_vehicle_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace services::setup {

namespace {

constexpr const char* kPlateTaken = "Essa placa já foi utilizada em outro veículo.";

db::Value text_or_null(const std::string& s) { return db::Value(vb::Trim(s)); }
db::Value year(const std::optional<int>& y) { return y ? db::Value(*y) : db::Value(); }

// Takes the plate under a lock held to the end of the transaction, so that two workstations
// never both find it free; true when another vehicle than `id` carries it.
bool plate_taken(db::Connection& c, const std::string& plate, long id) {
  // Any number of vehicles may hold "0KM", so it needs neither the lock nor the query.
  if (vb::UCase(plate) == kZeroKm) return false;
  // The lock must come before the query: a second transaction on the same plate waits here until
  // the first ends, and under PostgreSQL's default isolation its query then sees the row the first
  // committed. The key is built from the upper-cased plate, so "abc1d23" and "ABC1D23" share one
  // lock.
  c.execute("SELECT pg_advisory_xact_lock(hashtext('Veiculos_Terceiros.veitr_placa:' || $1))",
            {db::Value(vb::UCase(plate))});
  // Leaving out the vehicle's own id lets it be saved again under its unchanged plate; a new
  // vehicle passes 0.
  db::Recordset rs = c.open(
      "SELECT 1 FROM Veiculos_Terceiros WHERE upper(btrim(veitr_placa::text)) = $1 AND"
      " veitr_id <> $2 LIMIT 1",
      {db::Value(vb::UCase(plate)), db::Value(id)});
  return !rs.EOF_();
}

}  // namespace

std::optional<Vehicle> vehicle_by_id(db::Connection& c, long id) {
  db::Recordset rs = c.open(
      "SELECT veitr_id, veitr_placa, veitr_renavan, veitr_chassi, veitr_modelo,"
      " veitr_combustivel, veitr_cor, veitr_tacografo, veitr_tacografo_marca,"
      " veitr_tacografo_modelo, veitr_tacografo_k, veitr_pneu, COALESCE(veitr_vemrc_id, 0),"
      " veitr_ano_modelo, veitr_ano_fabricacao FROM Veiculos_Terceiros WHERE veitr_id = $1",
      {db::Value(id)});
  if (rs.EOF_()) return std::nullopt;
  Vehicle v;
  v.id = id;
  // Follows the order of columns 1 to 11 of the query, so texts[0] (placa) takes column 1 and
  // texts[10] (pneu) takes column 11. The column list, this array and the loop bound must change
  // together.
  std::string* texts[] = {
      &v.placa,     &v.renavan,         &v.chassi,           &v.modelo,      &v.combustivel, &v.cor,
      &v.tacografo, &v.tacografo_marca, &v.tacografo_modelo, &v.tacografo_k, &v.pneu};
  for (int i = 0; i < 11; ++i) *texts[i] = core::trimmed(rs, i + 1);
  // The query turns a missing brand into 0, so std::stol does not meet empty text, on which it
  // throws.
  v.brand = std::stol(core::text_of(rs, 12));
  // Column 13 is the model year and 14 the year of manufacture; empty text becomes nullopt because
  // std::stoi would throw on it.
  for (int i : {13, 14}) {
    const std::string y = core::text_of(rs, i);
    (i == 13 ? v.ano_modelo : v.ano_fabricacao) =
        y.empty() ? std::nullopt : std::optional<int>(std::stoi(y));
  }
  return v;
}

long vehicle_with_plate(db::Connection& c, const std::string& plate) {
  if (vb::UCase(vb::Trim(plate)) == kZeroKm) return 0;
  // If several rows match the plate, the lowest id is the answer.
  db::Recordset rs = c.open(
      "SELECT veitr_id FROM Veiculos_Terceiros WHERE upper(btrim(veitr_placa::text)) = $1"
      " ORDER BY veitr_id LIMIT 1",
      {db::Value(vb::UCase(vb::Trim(plate)))});
  return rs.EOF_() ? 0 : std::stol(core::text_of(rs, 0));
}

std::vector<std::pair<std::string, long>> truck_brands(db::Connection& c) {
  std::vector<std::pair<std::string, long>> out;
  for (db::Recordset rs =
           c.open("SELECT btrim(COALESCE(vemrc_nome::text, '')), vemrc_id FROM Veiculos_Marca"
                  " WHERE vemrc_caminhao = 1 ORDER BY vemrc_relevancia DESC, vemrc_nome, vemrc_id");
       !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::text_of(rs, 0), std::stol(core::text_of(rs, 1)));
  return out;
}

SaveOutcome save_vehicle(db::Connection& c, const Vehicle& v, const std::string& customer_key) {
  const std::string plate = vb::UCase(vb::Trim(v.placa));
  Marn_Generic::TransactionScope tx(c, "frmCustomer_Veiculo.cmdSave_Click()");
  if (plate_taken(c, plate, v.id)) return {false, 0, kPlateTaken};
  // The order is that of $1 to $14 in both statements below; the update appends the id as $15. A
  // new column has to take the same place in all three.
  const std::vector<db::Value> values = {db::Value(plate),
                                         text_or_null(v.renavan),
                                         text_or_null(v.chassi),
                                         db::Value(v.brand),
                                         text_or_null(v.modelo),
                                         text_or_null(v.tacografo),
                                         text_or_null(v.combustivel),
                                         text_or_null(v.cor),
                                         year(v.ano_modelo),
                                         year(v.ano_fabricacao),
                                         text_or_null(v.tacografo_marca),
                                         text_or_null(v.tacografo_modelo),
                                         text_or_null(v.tacografo_k),
                                         text_or_null(v.pneu)};
  long id = v.id;
  if (id == 0) {
    db::Recordset rs = c.open(
        "INSERT INTO Veiculos_Terceiros (veitr_placa, veitr_renavan, veitr_chassi, veitr_vemrc_id,"
        " veitr_modelo, veitr_tacografo, veitr_combustivel, veitr_cor, veitr_ano_modelo,"
        " veitr_ano_fabricacao, veitr_tacografo_marca, veitr_tacografo_modelo, veitr_tacografo_k,"
        " veitr_pneu) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)"
        " RETURNING veitr_id",
        values);
    id = std::stol(core::text_of(rs, 0));
  } else {
    std::vector<db::Value> update = values;
    update.push_back(db::Value(v.id));
    // No row updated means the vehicle is gone, and the function returns before any owner link is
    // touched.
    if (c.execute("UPDATE Veiculos_Terceiros SET veitr_placa = $1, veitr_renavan = $2,"
                  " veitr_chassi = $3, veitr_vemrc_id = $4, veitr_modelo = $5,"
                  " veitr_tacografo = $6, veitr_combustivel = $7, veitr_cor = $8,"
                  " veitr_ano_modelo = $9, veitr_ano_fabricacao = $10,"
                  " veitr_tacografo_marca = $11, veitr_tacografo_modelo = $12,"
                  " veitr_tacografo_k = $13, veitr_pneu = $14 WHERE veitr_id = $15",
                  update) == 0)
      return {false, 0, "O veículo foi excluído por outro usuário."};
  }
  // One owner: the links of the vehicle go, under its row's lock, and the customer's is written.
  c.execute("SELECT 1 FROM Veiculos_Terceiros WHERE veitr_id = $1 FOR UPDATE", {db::Value(id)});
  // Deleting by vehicle and not by customer also removes a former owner's link, so a vehicle moved
  // from customer A to B ends with B's alone.
  c.execute("DELETE FROM Cliente_Veiculos WHERE clivc_veitr_id = $1", {db::Value(id)});
  c.execute("INSERT INTO Cliente_Veiculos (clivc_cust_fkey, clivc_veitr_id) VALUES ($1, $2)",
            {db::Value(customer_key), db::Value(id)});
  tx.commit();
  return {true, id, ""};
}

SaveOutcome correct_plate(db::Connection& c, long id, const std::string& plate) {
  Marn_Generic::TransactionScope tx(c, "frmCustomer_Veiculo.cmdAlterar_Click()");
  // Unlike save_vehicle, this trims the plate but keeps its letter case; the check still
  // upper-cases it. The owner link is left as it is.
  if (plate_taken(c, vb::Trim(plate), id)) return {false, id, kPlateTaken};
  if (c.execute("UPDATE Veiculos_Terceiros SET veitr_placa = $1 WHERE veitr_id = $2",
                {db::Value(vb::Trim(plate)), db::Value(id)}) == 0)
    return {false, id, "O veículo foi excluído por outro usuário."};
  tx.commit();
  return {true, id, ""};
}

}  // namespace services::setup

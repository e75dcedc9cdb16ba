/*
 * Runs the SQL behind a sales budget's life: numbering, header, installments, participants,
 * revisions, locks, and the reads that forms and printing need. A new budget gets its key and a
 * bare header row from insert_header, then update_header fills that row, since a plain UPDATE
 * changes nothing for an unknown key. A stored budget instead passes lock_unchanged_budget before
 * update_header raises its save count. The statements run on conn() with no commit here, so row
 * locks and half-done writes last as long as the caller's transaction.
 */
#include "sales/budgets/budget_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store_sql.h"

namespace sales::budgets {

using namespace store_sql;

// The database makes the key before any row exists, so the caller can use it for the header and
// its child rows alike.
std::string new_key() { return scalar("SELECT NEWID()", {}); }

void lock_numbering(const std::string& site) {
  // Must spell the name exactly as lock_name in next_number does, so that both paths ask for the
  // same lock; branches "01A " and "01a" both give "Sell_Order_Budget/01a".
  core::lock_numbering(conn(), "Sell_Order_Budget/" + vb::LCase(vb::Trim(site)));
}

// Compares number and branch as given, without trimming, and looks only within the session's
// company.
bool number_used(const std::string& site, const std::string& number) {
  return !conn()
              .open(
                  "SELECT 1 FROM Sell_Order_Budget WHERE sebu_docu_numb = $1 AND sebu_site = $2"
                  " AND sebu_ente = $3 LIMIT 1",
                  {db::Value(number), db::Value(site), db::Value(Session().CompanyCode)})
              .EOF_();
}

std::string next_number(const std::string& site) {
  // Two installations number budgets and orders in one sequence: the shared routine knows it.
  const std::string database = Session().DatabaseUpper();
  if (database == "PALUNDOREX" || database == "GANDREL") {
    // This path does not reach core::next_number, which is handed the lock name below, so the
    // branch's lock is taken here before the shared routine looks for a number.
    lock_numbering(site);
    return mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocBudget, site);
  }
  // The highest all-digit number of the branch plus one, under the branch's lock held until
  // the insert commits; then past any number another workstation holds reserved for a budget
  // it is editing (it finds the number taken when it saves and takes the next).
  const std::int64_t next = core::next_number(
      conn(), {.table = "Sell_Order_Budget",
               .column = "sebu_docu_numb",
               .condition = "lower(sebu_ente::text) = lower($1::text) AND lower(sebu_site::text) ="
                            " lower($2::text)",
               .params = {db::Value(Session().CompanyCode), db::Value(site)},
               .kind = core::NumberColumn::DigitText,
               .lock_name = "Sell_Order_Budget/" + vb::LCase(vb::Trim(site))});
  // Counts up until a number has no reservation by another user or computer. IS NOT DISTINCT FROM
  // lets a reservation with a Null user or computer count as someone else's, where a plain
  // comparison would yield Null and overlook it. With next at 41 and 0000000041 reserved
  // elsewhere, the second turn returns 0000000042.
  for (std::int64_t n = next;; ++n) {
    // Pads to ten digits, so 42 becomes 0000000042; a longer number would be kept whole, not cut.
    const std::string number = fmt::format("{:010}", n);
    if (scalar("SELECT 1 FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_code = $2 AND NOT"
               " (coda_cuse_fkey IS NOT DISTINCT FROM $3 AND coda_comp_name IS NOT DISTINCT FROM"
               " $4)",
               {db::Value(kReservations), db::Value(number), db::Value(Session().UserKey),
                db::Value(Session().Computer)})
            .empty())
      return number;
  }
}

// Has to name the same kReservations entry that next_number searches, or the number would go on
// counting as held.
void release_number(const std::string& number) { Marn_Generic::ReleaseCode(kReservations, number); }

void set_number(const std::string& key, const std::string& number) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_docu_numb = $1 WHERE sebu_pkey = $2",
                 {db::Value(number), db::Value(key)});
}

Position default_position(const std::string& revised_key) {
  Position p;
  // The revised budget's position is taken over only while bupo_sebu_aberto is non-zero; otherwise
  // the key stays empty and the fallback below applies.
  if (!revised_key.empty()) {
    p.key = scalar(
        "SELECT bupo_pkey FROM Sell_Order_Budget JOIN Budget_Position ON bupo_pkey ="
        " sebu_bupo_fkey WHERE sebu_pkey = $1 AND bupo_sebu_aberto <> 0",
        {db::Value(revised_key)});
  }
  // Among equal descriptions the lowest key wins, so the choice does not vary between calls.
  if (p.key.empty()) {
    p.key = scalar(
        "SELECT bupo_pkey FROM Budget_Position WHERE bupo_sebu_aberto = 1 AND bupo_inativo = 0"
        " ORDER BY bupo_desc, bupo_pkey LIMIT 1",
        {});
  }
  // The days are rounded in SQL, so 2.6 gives 3 and Null gives 0. With no position at all the key
  // stays empty, which insert_header stores as Null.
  if (!p.key.empty()) {
    p.days = static_cast<int>(vb::Val(
        scalar("SELECT round(COALESCE(bupo_proxima_acao_dias, 0)) FROM Budget_Position WHERE"
               " bupo_pkey = $1",
               {db::Value(p.key)})));
  }
  return p;
}

std::string revised_position() {
  // When several positions carry the flag, the lowest key decides.
  return scalar(
      "SELECT bupo_pkey FROM Budget_Position WHERE bupo_sebu_revisado = 1 ORDER BY bupo_pkey"
      " LIMIT 1",
      {});
}

std::optional<std::vector<std::string>> delivery_address(const std::string& customer,
                                                         const std::string& prospect) {
  // A non-empty prospect wins even when a customer is given too. Both queries must list their
  // columns in the same order, because the loop below reads positions 0 to 7 and the caller gets a
  // vector without names.
  db::Recordset rs =
      prospect.empty()
          ? conn().open(
                "SELECT cust_deli_adrr, cust_deli_numb, cust_deli_comp, cust_deli_zip,"
                " cust_deli_neib, cust_deli_city, cust_deli_stat, cust_deli_coun FROM Customer"
                " WHERE cust_pkey = $1",
                {db::Value(customer)})
          : conn().open(
                "SELECT cupo_adrr, cupo_numb, cupo_comp, cupo_zip, cupo_neib, cupo_city,"
                " cupo_stat, cupo_coun FROM Customer_Potential WHERE cupo_pkey = $1",
                {db::Value(prospect)});
  // No row is reported as nullopt, which callers can tell apart from an address whose eight values
  // are blank.
  if (rs.EOF_()) return std::nullopt;
  std::vector<std::string> out;
  for (int n = 0; n < 8; ++n) out.push_back(core::text_of(rs, n));
  return out;
}

std::vector<std::string> inactive_products(const std::vector<std::string>& product_keys) {
  // The citext array matches keys without regard to case, and an empty list yields no rows. The
  // COALESCE calls keep products whose family or prod_sc_produto is Null; a bare comparison with
  // Null would silently drop them.
  return core::first_column(conn().open(
      "SELECT prod_pkey FROM Product WHERE prod_pkey = ANY ($1::citext[]) AND prod_type = '4'"
      " AND COALESCE(prod_fal3_fkey, '') <> '01999999' AND COALESCE(prod_sc_produto, 0) = 0",
      {db::Value(core::text_array(product_keys))}));
}

void insert_header(const Cls_Sell_Order_Budget& b, const std::string& key,
                   const std::string& number, const std::string& owner, const Position& position,
                   const std::string& revised_key) {
  // Writes just the identifying columns and leaves the rest to update_header. Owner, creation
  // time, branch and position are set here and not touched by update_header, so later saves keep
  // them. An empty position or revised key becomes Null.
  conn().execute(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb,"
      " sebu_bupo_fkey, sebu_owne_cuse_fkey, sebu_owne_date_time, sebu_revisao_anterior)"
      " VALUES ($1, $2, $3, $4, NULLIF($5, ''), $6, GETDATE(), NULLIF($7, ''))",
      {db::Value(key), db::Value(Session().CompanyCode), db::Value(b.Filial), db::Value(number),
       db::Value(position.key), db::Value(owner), db::Value(revised_key)});
}

bool lock_unchanged_budget(const std::string& key, std::int64_t stamp) {
  // FOR UPDATE waits for a save already holding the row and then reads the count that save left. A
  // budget opened at count 7 and saved elsewhere meanwhile now shows 8, so the check fails. The
  // lock has to stay held through update_header, so both belong in one transaction.
  db::Recordset rs =
      conn().open("SELECT sebu_edit_stamp FROM Sell_Order_Budget WHERE sebu_pkey = $1 FOR UPDATE",
                  {db::Value(key)});
  return !rs.EOF_() && rs.Fields(0).Value().to_long() == stamp;
}

// Overwrites the header from the object, so b must carry the whole budget and not just the changed
// fields. Many empty keys clear their column to Null, while an empty sebu_cafl_fkey or
// sebu_carr_placa_uf keeps what is stored.
std::int64_t update_header(const Cls_Sell_Order_Budget& b, const std::string& key) {
  // A budget for a prospect is stored under customer 01000000 whatever Cust_Fkey holds; the
  // prospect itself goes to sebu_cupo_fkey.
  const std::string customer = b.Cupo_Fkey.empty() ? b.Cust_Fkey : std::string("01000000");
  // Values are bound by position, so a new column needs its $n and its place in the list changed
  // together. Each save also clears sebu_expo_date, sets sebu_aprovado to 1 and raises the save
  // count. RETURNING gives the raised count: after saving from 7, the caller must present 8 at its
  // next lock_unchanged_budget.
  db::Recordset stamp = conn().open(
      "UPDATE Sell_Order_Budget SET sebu_seri = $2, sebu_cust_fkey = $3, sebu_moty_fkey = $4,"
      " sebu_sell_fkey = $5, sebu_sell2_fkey = NULLIF($6, ''), sebu_tall_fkey = NULLIF($7, ''),"
      " sebu_carr_fkey = NULLIF($8, ''), sebu_carr_paid = $9,"
      " sebu_cafl_fkey = COALESCE(NULLIF($10, ''), sebu_cafl_fkey),"
      " sebu_orca_refe = $11, sebu_nome_pgto = $12, sebu_validade = $13, sebu_memo = $14,"
      " sebu_memo_icms = $15, sebu_memo_ipi = $16, sebu_memo_interno = $17,"
      " sebu_prazo_entrega = $18, sebu_embalagem = $19, sebu_garantia = $20,"
      " sebu_contato_cliente = $21, sebu_cana_fkey = NULLIF($22, ''),"
      " sebu_sopo_fkey = NULLIF($23, ''), sebu_ptran_id = NULLIF($24, ''),"
      " sebu_redespacho_carr_fkey = NULLIF($25, ''), sebu_cust_deli_adrr = $26,"
      " sebu_cust_deli_numb = $27, sebu_cust_deli_comp = $28, sebu_cust_deli_zip = $29,"
      " sebu_cust_deli_neib = $30, sebu_cust_deli_city = $31, sebu_cust_deli_stat = $32,"
      " sebu_cust_deli_coun = $33, sebu_stat = $34, sebu_regi_date = $35, sebu_valu = $36,"
      " sebu_disc_valo = $37, sebu_disc_perc = $38, sebu_carr_valo = $39,"
      " sebu_seguro_valo = $40, sebu_desp_acce = $41, sebu_print_icms_incluso = $42,"
      " sebu_print_ipi_incluso = $43, sebu_cuse_fkey = $44, sebu_upda_date_time = GETDATE(),"
      " sebu_pobe_fkey = NULLIF($45, ''), sebu_cupo_fkey = NULLIF($46, ''),"
      " sebu_data_solicitacao = $47, sebu_expo_date = NULL, sebu_aprovado = 1,"
      " sebu_edit_stamp = sebu_edit_stamp + 1"
      " WHERE sebu_pkey = $1 RETURNING sebu_edit_stamp",
      {db::Value(key),
       db::Value(b.Seri),
       db::Value(customer),
       db::Value(b.Moty_Fkey),
       db::Value(b.Sell_Fkey),
       db::Value(b.Sell2_Fkey),
       db::Value(b.Tall_Fkey),
       db::Value(b.Carr_Fkey),
       db::Value(b.Carr_Paid),
       db::Value(b.Cafl_Fkey),
       db::Value(b.Orca_Refe),
       db::Value(b.Nome_Pgto),
       db::Value(b.Validade),
       db::Value(b.Memo),
       db::Value(b.Memo_Icms),
       db::Value(b.Memo_IPI),
       db::Value(b.Memo_Interno),
       db::Value(b.Prazo_Entrega),
       db::Value(b.Embalagem),
       db::Value(b.Garantia),
       db::Value(b.Contato_Cliente),
       db::Value(b.Cana_Pkey),
       db::Value(b.Sopo_Fkey),
       db::Value(b.Ptran_Id),
       db::Value(b.Redespacho_Carr_Fkey),
       db::Value(b.Cust_deli_adrr),
       db::Value(b.Cust_deli_numb),
       db::Value(b.Cust_deli_comp),
       db::Value(b.Cust_deli_zip),
       db::Value(b.Cust_deli_neib),
       db::Value(b.Cust_deli_city),
       db::Value(b.Cust_deli_stat),
       db::Value(b.Cust_deli_coun),
       db::Value(static_cast<long>(b.Stat)),
       db::Value(b.Regi_Date),
       db::Value(b.Valu),
       db::Value(b.Disc_Valo),
       db::Value(b.Disc_Perc),
       db::Value(b.Carr_Valo),
       db::Value(b.Seguro_Valo),
       db::Value(b.Desp_Acess_Valo),
       db::Value(b.Print_ICMS_Incluso ? 1 : 0),
       db::Value(b.Print_IPI_Incluso ? 1 : 0),
       db::Value(Session().UserKey),
       db::Value(b.Pobe_Pkey),
       db::Value(b.Cupo_Fkey),
       date_or_null(b.Data_Solicitacao)});
  // The carrier, seller commission and currency columns go in a second statement, which leaves
  // sebu_edit_stamp alone so that one save counts once.
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_carr_placa = $2,"
      " sebu_carr_placa_uf = COALESCE(NULLIF($3, ''), sebu_carr_placa_uf),"
      " sebu_carr_adrr = $4, sebu_carr_numb = $5, sebu_carr_comp = $6, sebu_carr_neib = $7,"
      " sebu_carr_zip = $8, sebu_carr_city = $9, sebu_carr_stat = $10, sebu_carr_qty = $11,"
      " sebu_carr_espe = $12, sebu_carr_marc = $13, sebu_carr_nume = $14,"
      " sebu_carr_peso_brut = $15, sebu_carr_peso_liqu = $16, sebu_carr_memo = $17,"
      " sebu_sell3_fkey = NULLIF($18, ''), sebu_sell4_fkey = NULLIF($19, ''),"
      " sebu_sell_1_comissao_perc = $20, sebu_sell_2_comissao_perc = $21,"
      " sebu_sell_3_comissao_perc = $22, sebu_sell_4_comissao_perc = $23,"
      " sebu_carr_docu_01 = $24, sebu_carr_docu_02 = $25, sebu_mone_fkey = NULLIF($26, ''),"
      " sebu_carr_valo_moeda_estrangeira = $27, sebu_desp_acce_moeda_estrangeira = $28"
      " WHERE sebu_pkey = $1",
      {db::Value(key),
       db::Value(b.Carr_Placa),
       db::Value(b.Carr_Placa_UF),
       db::Value(b.Carr_Adrr),
       db::Value(b.Carr_Numb),
       db::Value(b.Carr_Comp),
       db::Value(b.Carr_Neib),
       db::Value(b.Carr_Zip),
       db::Value(b.Carr_City),
       db::Value(b.Carr_Stat),
       db::Value(b.Carr_Qty),
       db::Value(b.Carr_Espe),
       db::Value(b.Carr_Marc),
       db::Value(b.Carr_Nume),
       db::Value(b.Carr_Peso_Brut),
       db::Value(b.Carr_Peso_Liqu),
       db::Value(b.Carr_Memo),
       db::Value(b.Sell3_Fkey),
       db::Value(b.Sell4_Fkey),
       db::Value(b.Sell_1_comissao_perc),
       db::Value(b.Sell_2_comissao_perc),
       db::Value(b.Sell_3_comissao_perc),
       db::Value(b.Sell_4_comissao_perc),
       db::Value(b.Carr_Docu_01),
       db::Value(b.Carr_Docu_02),
       db::Value(b.Mone_Fkey),
       db::Value(b.Carr_Estrangeiro_Valo),
       db::Value(b.Desp_Acess_Estrangeiro_Valo)});
  // With neither share given, the stored pair is left as it is. With one given, COALESCE falls
  // back to the stored value for the share that arrives as Null.
  if (b.Sell_1_participacao_perc || b.Sell_2_participacao_perc)
    conn().execute(
        "UPDATE Sell_Order_Budget SET"
        " sebu_sell_1_participacao_perc = COALESCE($2, sebu_sell_1_participacao_perc),"
        " sebu_sell_2_participacao_perc = COALESCE($3, sebu_sell_2_participacao_perc)"
        " WHERE sebu_pkey = $1",
        {db::Value(key), optional_number(b.Sell_1_participacao_perc),
         optional_number(b.Sell_2_participacao_perc)});
  // An unset optional leaves the stored issuer and percentage alone, whereas a key that is set but
  // empty clears the issuer to Null and still writes the percentage.
  if (b.Emitente_Comissao_Cust_Fkey)
    conn().execute(
        "UPDATE Sell_Order_Budget SET sebu_emitente_comissao_cust_fkey = NULLIF($2, ''),"
        " sebu_emitente_comissao_percentual = $3 WHERE sebu_pkey = $1",
        {db::Value(key), db::Value(*b.Emitente_Comissao_Cust_Fkey),
         db::Value(b.Emitente_Comissao_Percentual)});
  // A result of 0 means that no row had the key, in which case the later statements changed
  // nothing either.
  return stamp.EOF_() ? 0 : stamp.Fields(0).Value().to_long();
}

void link_revision(const std::string& old_key, const std::string& new_key) {
  // Fills the forward link only. The backward link, sebu_revisao_anterior, is written by
  // insert_header on the new budget, so a chain readable both ways needs both calls.
  conn().execute("UPDATE Sell_Order_Budget SET sebu_revisao_proxima = $2 WHERE sebu_pkey = $1",
                 {db::Value(old_key), db::Value(new_key)});
}

void write_installments(const Cls_Sell_Order_Budget& b, const std::string& key) {
  // Stored rows are removed and written again from the object, so an installment dropped from the
  // list disappears and an empty list leaves none.
  conn().execute("DELETE FROM Sell_Order_Budget_ToReceive WHERE setb_sebu_fkey = $1",
                 {db::Value(key)});
  for (const Cls_Sell_Account& i : b.installments) {
    // Perc is the share of the total and Perc_Acres a surcharge on that share: with Valu 1000,
    // Perc 50 and Perc_Acres 2, the share is 500 and the value 510. The insert then cuts to three
    // decimals instead of rounding, so 333.3336 is stored as 333.333.
    const double value = b.Valu * i.Perc / 100 * (1 + i.Perc_Acres / 100);
    conn().execute(
        "INSERT INTO Sell_Order_Budget_ToReceive (setb_sebu_fkey, setb_sequ, setb_days,"
        " setb_perc, setb_perc_acresc, setb_valu, setb_date, setb_acpa_fkey, setb_cust_fkey)"
        " VALUES ($1, $2, $3, $4, $5, trunc($6::numeric, 3), $7, NULLIF($8, ''), NULLIF($9, ''))",
        {db::Value(key), db::Value(i.Sequ), db::Value(i.Days), db::Value(i.Perc),
         db::Value(i.Perc_Acres), db::Value(value), db::Value(i.ToDate), db::Value(i.Tipo_Paym),
         db::Value(i.Devedor_Cust_Pkey)});
  }
}

void write_participants(const Cls_Sell_Order_Budget& b, const std::string& key) {
  // Replaces the whole set, as write_installments does; b.participants must therefore be complete.
  conn().execute("DELETE FROM Sell_Order_Budget_Participantes WHERE seba_sebu_fkey = $1",
                 {db::Value(key)});
  for (const Cls_Sell_Participante& p : b.participants) {
    // A condition key equal to the company code stands for no condition. It is emptied here and
    // NULLIF stores it as Null; entry_reads still lists such a participant through its LEFT JOIN.
    const std::string condition = vb::Trim(p.Tall_Pkey) == Session().CompanyCode
                                      ? std::string()
                                      : std::string(vb::Trim(p.Tall_Pkey));
    conn().execute(
        "INSERT INTO Sell_Order_Budget_Participantes (seba_sebu_fkey, seba_dist_fkey,"
        " seba_tall_fkey, seba_comissao, seba_valor) VALUES ($1, $2, NULLIF($3, ''), $4, $5)",
        {db::Value(key), db::Value(p.Dist_Pkey), db::Value(condition), db::Value(p.Comissao),
         db::Value(p.Valor)});
  }
}

void delete_composition(const std::string& prbc_key) {
  // The composition's key has to be read first, because the delete that follows removes the row
  // holding it.
  const std::string composition =
      scalar("SELECT prbc_prco_fkey FROM Product_Composition_Budget_Product WHERE prbc_pkey = $1",
             {db::Value(prbc_key)});
  conn().execute("DELETE FROM Product_Composition_Budget_Product WHERE prbc_pkey = $1",
                 {db::Value(prbc_key)});
  // Stops when the row named no composition, or when a product refers to it and so still needs the
  // composition and its items.
  if (composition.empty() || scalar("SELECT 1 FROM Product WHERE prod_prco_fkey = $1 LIMIT 1",
                                    {db::Value(composition)}) == "1")
    return;
  // Items go before their composition, so none is left pointing at a deleted parent.
  conn().execute("DELETE FROM Product_Composition_Iten WHERE prit_prco_fkey = $1",
                 {db::Value(composition)});
  conn().execute("DELETE FROM Product_Composition WHERE prco_pkey = $1", {db::Value(composition)});
}

namespace {

// The closed column covers both a position that closes the budget and a locked final one. A budget
// without a position makes the subquery Null, which COALESCE turns into open, and the cast gives
// core::flag a 0 or 1.
constexpr const char* kStateQuery =
    "SELECT sebu_pkey, sebu_docu_numb, sebu_site, sebu_cust_fkey, sebu_cupo_fkey,"
    " sebu_moty_fkey, sebu_bupo_fkey, sebu_revisao_proxima, COALESCE(sebu_aprovado, 0) AS ap,"
    " COALESCE((SELECT bupo_sebu_fechado <> 0 OR bupo_posicao_final_bloqueada <> 0 FROM"
    " Budget_Position WHERE bupo_pkey = sebu_bupo_fkey), false)::int AS closed, sebu_regi_date,"
    " sebu_id FROM Sell_Order_Budget WHERE sebu_pkey = $1";

// Reads by column name, so it depends on the aliases ap and closed in kStateQuery. Without a row,
// found stays false and the other fields keep their defaults; a Null issue date likewise leaves
// issued at its default.
BudgetState state_of(db::Recordset& rs) {
  BudgetState s;
  if (rs.EOF_()) return s;
  s.found = true;
  s.key = core::trimmed(rs, "sebu_pkey");
  s.number = core::trimmed(rs, "sebu_docu_numb");
  s.site = core::trimmed(rs, "sebu_site");
  s.customer = core::trimmed(rs, "sebu_cust_fkey");
  s.prospect = core::trimmed(rs, "sebu_cupo_fkey");
  s.movement = core::trimmed(rs, "sebu_moty_fkey");
  s.position = core::trimmed(rs, "sebu_bupo_fkey");
  s.next_revision = core::trimmed(rs, "sebu_revisao_proxima");
  s.approved = core::flag(rs, "ap");
  s.position_closed = core::flag(rs, "closed");
  const db::Value issued = rs.Fields("sebu_regi_date").Value();
  if (!issued.is_null()) s.issued = issued.to_date();
  s.id = static_cast<long>(number(rs, "sebu_id"));
  return s;
}

}  // namespace

BudgetState budget_state(const std::string& key) {
  db::Recordset rs = conn().open(kStateQuery, {db::Value(key)});
  return state_of(rs);
}

// Locks first and reads afterwards, so the state returned is the one the lock protects.
std::optional<BudgetState> lock_budget(const std::string& key) {
  try {
    // Under a savepoint, so a budget held elsewhere leaves the caller's transaction usable.
    conn().with_savepoint([&] {
      // NOWAIT raises an error at once when the row is held. A key that matches no row locks
      // nothing and raises nothing.
      conn().open("SELECT 1 FROM Sell_Order_Budget WHERE sebu_pkey = $1 FOR UPDATE NOWAIT",
                  {db::Value(key)});
    });
  } catch (const db::Error& e) {
    // Only the lock conflict becomes nullopt; other database errors go on to the caller. A missing
    // budget comes back as a state with found false, so callers have two outcomes to check.
    if (e.is_lock_timeout()) return std::nullopt;
    throw;
  }
  return budget_state(key);
}

void set_customer(const std::string& budget_key, const std::string& customer) {
  // Changes the customer alone; a prospect in sebu_cupo_fkey stays.
  conn().execute("UPDATE Sell_Order_Budget SET sebu_cust_fkey = $2 WHERE sebu_pkey = $1",
                 {db::Value(budget_key), db::Value(customer)});
}

std::string series_for_branch(const std::string& site) {
  // A series with a Null or blank branch serves every branch. The lowest key decides, even over a
  // series made for this branch: with 1 open to all and 2 for the branch, 1 is returned.
  return scalar(
      "SELECT seri_pkey FROM Fiscal_Series WHERE seri_inativo = 0 AND COALESCE(seri_filial, '')"
      " IN ('', $1) ORDER BY seri_pkey LIMIT 1",
      {db::Value(site)});
}

void move_to_branch(const std::string& budget_key, const std::string& site,
                    const std::string& series, const std::string& number) {
  // Branch, series and number change in one statement, because a number counts within its branch.
  // Nothing is checked here, so the caller must bring a number that is free in the target branch.
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_site = $2, sebu_seri = $3, sebu_docu_numb = $4 WHERE"
      " sebu_pkey = $1",
      {db::Value(budget_key), db::Value(site), db::Value(series), db::Value(number)});
}

std::vector<std::pair<std::string, int>> fiscal_classes(const std::string& budget_key) {
  std::vector<std::pair<std::string, int>> out;
  // Null and blank classifications merge into "" and sort first, and items of one classification
  // come out side by side, ready for grouping. The inner join leaves out items whose product is
  // not registered.
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(p.prod_fisc_clas, '')) AS ncm, i.sebi_orde FROM"
      " Sell_Order_Budget_Iten i JOIN Product p ON p.prod_pkey = i.sebi_prod_fkey WHERE"
      " i.sebi_sebu_fkey = $1 ORDER BY 1 NULLS FIRST, i.sebi_orde",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::text_of(rs, 0), static_cast<int>(number(rs, "sebi_orde")));
  return out;
}

std::string origin_budget_number(const db::Value& sebu_id) {
  // Only a missing id gives "N/A"; an id that matches no budget gives an empty string.
  if (sebu_id.is_null() || sebu_id.is_empty()) return "N/A";
  return scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE sebu_id = $1::bigint",
                {sebu_id});
}

bool budget_printed(const std::string& key) {
  // Null counts as not printed, and so does a key without a budget.
  return scalar("SELECT COALESCE(sebu_impresso, 0) FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                {db::Value(key)}) == "1";
}

MovementStock movement_stock(const std::string& movement_key) {
  // Turning non-zero into 1 in SQL makes Null and 0 both read as false; an unknown movement type
  // also gives false for both.
  db::Recordset rs = conn().open(
      "SELECT (COALESCE(moty_movi_esto, 0) <> 0)::int, (COALESCE(moty_stock_negative, 0) <>"
      " 0)::int FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(movement_key)});
  if (rs.EOF_()) return {};
  return {core::flag(rs, 0), core::flag(rs, 1)};
}

std::string customer_alias(const std::string& customer_key) {
  return scalar("SELECT cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(customer_key)});
}

std::optional<PrintReplacement> call_budget_print_hook(
    const std::string& procedure, const std::string& session_id, const std::string& budget_key,
    const std::string& tag, const std::string& report, const std::string& formula) {
  // A function name cannot be bound as a parameter, so it is joined into the text after
  // qualified_procedure has checked it. The casts fix the argument types that the installed
  // function must accept. A session id without leading digits becomes 0 through Val.
  db::Recordset rs = conn().open(
      "SELECT * FROM " + qualified_procedure(procedure, "VoqMarn_Specific.InterceptBudgetPrint()") +
          "($1::integer, $2::text, $3::uuid, $4::varchar(120), $5::text)",
      {db::Value(static_cast<long>(vb::Val(session_id))), db::Value(budget_key), db::Value(tag),
       db::Value(report), db::Value(formula)});
  // A void function called in FROM still yields one row with a single column, so a row alone
  // proves no answer. With fewer than two columns there is no replacement, and the caller keeps
  // its own report and formula.
  if (rs.EOF_() || rs.field_count() < 2) return std::nullopt;
  return PrintReplacement{core::trimmed(rs, "rpt"), core::trimmed(rs, "selection_formula")};
}

void set_printed(const std::string& budget_key) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_impresso = 1 WHERE sebu_pkey = $1",
                 {db::Value(budget_key)});
}

std::vector<std::string> other_branches(const std::string& site) {
  std::vector<std::string> out;
  // The fallback from site_site to site_pkey is repeated in the filter, the order and the label,
  // so a branch is left out by the same code it is shown under. A Null site_site with key 02 and
  // alias Norte gives "02 - Norte".
  db::Recordset rs = conn().open(
      "SELECT COALESCE(site_site, site_pkey), site_alia FROM Site WHERE COALESCE(site_site,"
      " site_pkey) <> $1 ORDER BY"
      " COALESCE(site_site, site_pkey)",
      {db::Value(site)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1));
  return out;
}

std::pair<std::string, std::string> budget_row_texts(const std::string& budget_key) {
  // The LEFT JOIN keeps the total for a budget without a registered customer. A Null total is
  // shown as zero, while a missing budget gives two empty strings.
  db::Recordset rs = conn().open(
      "SELECT c.cust_alia, b.sebu_valu FROM Sell_Order_Budget b LEFT JOIN Customer c ON"
      " c.cust_pkey = b.sebu_cust_fkey WHERE b.sebu_pkey = $1",
      {db::Value(budget_key)});
  if (rs.EOF_()) return {};
  const db::Value total = rs.Fields(1).Value();
  return {core::trimmed(rs, 0), vb::Format(total.is_null() ? 0.0 : total.to_double(), "Currency")};
}

BudgetCustomer budget_customer(const std::string& budget_key) {
  BudgetCustomer c;
  // The inner join means found stays false both for a missing budget and for one whose customer is
  // not registered.
  db::Recordset rs = conn().open(
      "SELECT sebu_cust_fkey, cust_code, cust_alia, cust_stat, COALESCE(cust_consumidor_final, 0)"
      " AS fc FROM Sell_Order_Budget JOIN Customer ON cust_pkey = sebu_cust_fkey WHERE"
      " sebu_pkey = $1",
      {db::Value(budget_key)});
  if (rs.EOF_()) return c;
  c.found = true;
  c.key = core::trimmed(rs, "sebu_cust_fkey");
  c.code = core::trimmed(rs, "cust_code");
  c.alias = core::trimmed(rs, "cust_alia");
  c.state = core::trimmed(rs, "cust_stat");
  c.final_consumer = core::flag(rs, "fc");
  return c;
}

db::Recordset entry_header(const std::string& key) {
  // Stored user keys are trimmed and compared without regard to case. Because the names come from
  // subselects, an unknown user gives a Null name and does not remove the header row.
  return conn().open(
      "SELECT h.*,"
      " (SELECT u.cuse_desc FROM VOQ_User u WHERE u.cuse_pkey = btrim(h.sebu_cuse_fkey)::citext)"
      " AS entry_user_name,"
      " (SELECT u.cuse_desc FROM VOQ_User u"
      "  WHERE u.cuse_pkey = btrim(h.sebu_owne_cuse_fkey)::citext) AS entry_owner_name"
      " FROM Sell_Order_Budget h WHERE h.sebu_pkey = $1",
      {db::Value(key)});
}

// Only builds the three statements with their parameters; nothing is read until the caller runs
// them.
EntryReads entry_reads(const std::string& key, const std::string& customer_key) {
  EntryReads r;
  // LIMIT 1 keeps each item on one row even when the customer has several references for the
  // product. An item without a warehouse stays in the list through the LEFT JOIN, but one without
  // a registered product drops out.
  r.items = {
      "SELECT i.*, p.prod_service AS svc, (SELECT cp.cusp_refe FROM Customer_Product cp"
      " WHERE cp.cusp_prod_fkey = btrim(i.sebi_prod_fkey) AND cp.cusp_cust_fkey = $2"
      " ORDER BY cp.cusp_pkey LIMIT 1) AS cust_ref, a.almx_desc AS almx_name, " +
          fiscal::nf::ProductFiscalCache::select_list("p") +
          " FROM Sell_Order_Budget_Iten i"
          " JOIN Product p ON p.prod_pkey = i.sebi_prod_fkey LEFT JOIN Almoxarifados a ON"
          " a.almx_pkey = i.sebi_almx_fkey WHERE i.sebi_sebu_fkey = $1"
          " ORDER BY i.sebi_orde, i.sebi_pkey",
      {db::Value(key), db::Value(customer_key)}};
  r.installments = {
      "SELECT d.*, a.acpa_nome FROM Sell_Order_Budget_ToReceive d LEFT JOIN Account_Payment_Type"
      " a ON a.acpa_pkey = d.setb_acpa_fkey WHERE d.setb_sebu_fkey = $1 ORDER BY d.setb_sequ,"
      " d.setb_pkey",
      {db::Value(key)}};
  // The aliases Comissao and Valor are what the reader looks up. Ordering by seba_pkey follows the
  // stored rows' keys, as the table gets no sequence column from write_participants.
  r.participants = {
      "SELECT dist_pkey, dist_alia, seba_comissao AS Comissao, tall_pkey, tall_desc, seba_valor"
      " AS Valor FROM Sell_Order_Budget_Participantes JOIN Distributor ON seba_dist_fkey ="
      " dist_pkey LEFT JOIN Installmenting ON seba_tall_fkey = tall_pkey WHERE seba_sebu_fkey ="
      " $1 ORDER BY seba_pkey",
      {db::Value(key)}};
  return r;
}

std::string stored_number(const std::string& key) {
  return scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                {db::Value(key)});
}

std::string stored_id(const std::string& key) {
  return scalar("SELECT sebu_id FROM Sell_Order_Budget WHERE sebu_pkey = $1", {db::Value(key)});
}

std::string stored_customer(const std::string& key) {
  return scalar("SELECT sebu_cust_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                {db::Value(key)});
}

std::string key_of_number(const std::string& site, const std::string& number) {
  // Trims both sides, so padding in the stored number does not hide a match, unlike in
  // number_used. If the number occurs more than once in the branch, the lowest key is returned.
  return scalar(
      "SELECT sebu_pkey FROM Sell_Order_Budget WHERE sebu_site = $1 AND btrim(sebu_docu_numb) ="
      " btrim($2) ORDER BY sebu_pkey LIMIT 1",
      {db::Value(site), db::Value(number)});
}

bool number_used_by_other(const std::string& site, const std::string& number,
                          const std::string& except_key) {
  // Excludes the budget being edited, so keeping its own number is not reported as a clash.
  return !scalar(
              "SELECT 1 FROM Sell_Order_Budget WHERE sebu_docu_numb = $1 AND sebu_site = $2 AND"
              " sebu_pkey <> $3 LIMIT 1",
              {db::Value(number), db::Value(site), db::Value(except_key)})
              .empty();
}

const char* last_price_sql() {
  // PostgreSQL sorts Nulls first in descending order, so NULLS LAST is needed to keep undated
  // budgets from passing as the latest. On equal dates the higher budget key wins, then the lower
  // item key. An unknown customer makes the subselect Null, and no budget matches.
  return "SELECT l.sebi_unit_pric AS price, d.sebu_docu_numb AS numb, d.sebu_regi_date AS regi"
         " FROM Sell_Order_Budget d JOIN Sell_Order_Budget_Iten l ON l.sebi_sebu_fkey ="
         " d.sebu_pkey AND l.sebi_prod_fkey = $2 JOIN Moviment_Type m ON m.moty_pkey ="
         " d.sebu_moty_fkey AND m.moty_venda = 1 WHERE d.sebu_cust_fkey = (SELECT c.cust_pkey"
         " FROM Customer c WHERE c.cust_pkey = $1) ORDER BY d.sebu_regi_date DESC NULLS LAST,"
         " d.sebu_pkey DESC, l.sebi_pkey LIMIT 1";
}

}  // namespace sales::budgets

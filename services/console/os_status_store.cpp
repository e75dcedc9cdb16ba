#include "services/console/os_status_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace services::console {

namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

StatusRules status_rules(const std::string& status) {
  db::Recordset rs = conn().open(
      "SELECT osst_desc, btrim(COALESCE(osst_cgrp_fkey, '')), btrim(COALESCE(osst_mensagem_sms,"
      " '')), COALESCE(osst_exige_recebimento, 0), COALESCE(osst_saida_prod_objeto, 0),"
      " COALESCE(osst_entrada_prod_objeto, 0) FROM OS_Status WHERE osst_pkey = $1",
      {db::Value(status)});
  StatusRules r;
  if (rs.EOF_()) return r;
  r.found = true;
  r.desc = core::text_of(rs, 0);
  r.group = core::text_of(rs, 1);
  r.sms = core::text_of(rs, 2);
  r.needs_receipt = core::flag(rs, 3);
  r.product_out = core::flag(rs, 4);
  r.product_in = core::flag(rs, 5);
  return r;
}

OrderFigures order_figures(const std::string& order) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(oser_docu_numb, '')), oser_cust_fkey, oser_osst_fkey,"
      " oser_osti_fkey, oser_prod_fkey, oser_prod_seri_numb, oser_site,"
      " btrim(COALESCE(oser_celular, '')), btrim(COALESCE(oser_cust_alia, '')),"
      " trunc(COALESCE(oser_valu, 0), 2),"
      " (SELECT count(*) FROM Account_ToPay WHERE topa_oser_fkey = o.oser_pkey)"
      " FROM OS o WHERE oser_pkey = $1",
      {db::Value(order)});
  OrderFigures f;
  if (rs.EOF_()) return f;
  f.found = true;
  f.number = core::text_of(rs, 0);
  f.customer = core::text_of(rs, 1);
  f.status = core::text_of(rs, 2);
  f.type = core::text_of(rs, 3);
  f.product = core::trimmed(rs, 4);
  f.serial = core::trimmed(rs, 5);
  f.site = core::text_of(rs, 6);
  f.mobile = core::text_of(rs, 7);
  f.customer_alias = core::text_of(rs, 8);
  f.total = rs.Fields(9).Value().to_double();
  f.payables = rs.Fields(10).Value().to_long();
  return f;
}

std::vector<std::pair<std::string, std::string>> destinations(const std::string& status) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(s.osst_code, s.osst_pkey) || ' - ' || COALESCE(s.osst_desc, ''),"
      " s.osst_pkey FROM OS_Status_Destino d JOIN OS_Status s ON s.osst_pkey ="
      " d.ostd_destino_osst_pkey WHERE d.ostd_origem_osst_pkey = $1 ORDER BY s.osst_desc,"
      " s.osst_pkey",
      {db::Value(status)});
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(core::text_of(rs, 0), core::text_of(rs, 1));
  return out;
}

bool user_in_group(const std::string& group, const std::string& user) {
  return !conn()
              .open(
                  "SELECT 1 FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1 AND cusg_cuse_fkey ="
                  " $2 LIMIT 1",
                  {db::Value(group), db::Value(user)})
              .EOF_();
}

void write_status(const std::string& order, const std::string& status) {
  conn().execute("UPDATE OS SET oser_osst_fkey = $2 WHERE oser_pkey = $1",
                 {db::Value(order), db::Value(status)});
}

std::pair<std::string, std::string> branch_alias_and_phone(const std::string& site) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(site_apelido, '')), btrim(COALESCE(site_phon, '')) FROM Site WHERE"
      " site_site = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(site)});
  if (rs.EOF_()) return {};
  return {core::text_of(rs, 0), core::text_of(rs, 1)};
}

}  // namespace services::console

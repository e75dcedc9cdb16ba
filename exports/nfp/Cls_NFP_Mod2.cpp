#include "exports/nfp/Cls_NFP_Mod2.h"

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "exports/common/export_file.h"
#include "exports/common/layout_fields.h"
#include "exports/common/site_store.h"
#include "exports/nfp/nfp_store.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace exports::nfp {
namespace {

using namespace layout;

// The leading digits of a document number as a number without leading zeros; 0 when none.
std::string number_of(const std::string& docu_numb) {
  std::string lead;
  for (char c : docu_numb) {
    if (c < '0' || c > '9') break;
    lead += c;
  }
  const std::size_t nz = lead.find_first_not_of('0');
  return nz == std::string::npos ? "0" : lead.substr(nz);
}

int cfop_group(const std::string& cfop) {
  for (const char* c : {"5.101", "6.101", "7.101"})
    if (cfop == c) return 2;
  for (const char* c : {"5.405", "6.405", "7.405"})
    if (cfop == c) return 3;
  return 1;
}

}  // namespace

void Cls_NFP_Mod2::documents(ExportFile& out, ExportProgress& progress) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = mod2_documents(conn, data_inicial_, data_final_, serie_, selection_);
  progress.reset();
  progress.set_max(static_cast<double>(rs.RecordCount() + 1));
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key = text(rs, "fiou_pkey");
    const bool company = rs.Fields("cust_is___ente").Value().to_long() == 1;
    const db::Value issue = rs.Fields("fiou_date").Value();
    const auto [count, later] =
        installment_terms(conn, key, issue.is_null() ? vb::DateTime() : issue.to_date());
    const std::string out_date = date(rs, "fiou_out__date", "dd/MM/yyyy");
    const std::string goods = amount(rs, "fiou_prod_valu", "#0.00");
    out.line(pipe_record({
        "20",
        std::to_string(mod2_serie_),
        vb::Trim(first(mod2_subserie_, 6)),
        number_of(text(rs, "fiou_docu_numb")),
        fixed(date(rs, "fiou_date", "dd/MM/yyyy"), 10),
        out_date.empty() ? std::string(10, ' ') : out_date,
        zero_fill(digits(text(rs, "fiou_cust_docu_01")), company ? 14 : 11),
        first(text(rs, "fiou_cust_desc"), 60),
        first(text(rs, "fiou_deli_adrr"), 60),
        first(text(rs, "fiou_deli_numb"), 60),
        first(text(rs, "fiou_deli_comp"), 60),
        first(text(rs, "fiou_deli_neib"), 60),
        first(text(rs, "fiou_deli_city"), 60),
        fixed(text(rs, "fiou_deli_stat"), 2),
        first(digits(text(rs, "fiou_deli_zip")), 8),
        first(digits(text(rs, "fiou_cust_phon")), 10),
        goods,
        amount(rs, "fiou_disc_valu", "#0.00"),
        amount(rs, "fiou_tran_valu", "#0.00"),
        amount(rs, "fiou_insu_valu", "#0.00"),
        amount(rs, "fiou_desp_acce", "#0.00"),
        "",
        amount(rs, "fiou_valu", "#0.00"),
        "",
        "",
        text(rs, "fiou_carr_fkey").empty() ? "2" : "1",
        first(text(rs, "fiou_carr_adrr"), 60),
        first(text(rs, "fiou_carr_numb"), 60),
        first(text(rs, "fiou_carr_comp"), 60),
        first(text(rs, "fiou_carr_neib"), 60),
        first(text(rs, "fiou_carr_city"), 60),
        text(rs, "fiou_carr_stat"),
        later > 0 ? "1" : "2",
        goods,
        goods,
        std::to_string(count),
    }));
    ++count20_;
    const db::Value total = rs.Fields("fiou_valu").Value();
    if (!total.is_null() && !total.is_empty()) total_ += total.to_currency();
    items(out, key);
    if (tipo_22_) installments(out, key);
    progress.next();
  }
}

void Cls_NFP_Mod2::items(ExportFile& out, const std::string& fiou_pkey) {
  db::Recordset rs = mod2_items(Session().Connection(), fiou_pkey, Session().BranchState);
  long n = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const double qty = number(rs, "fiot_qty");
    const double price = number(rs, "fiot_unit_pric");
    out.line(pipe_record({
        "21",
        std::to_string(++n),
        first(text(rs, "fiot_prod_bar__code"), 60),
        std::to_string(cfop_group(text(rs, "CFOP_Item"))),
        first(text(rs, "fiot_prod_desc"), 120),
        text(rs, "fiot_prod_unit"),
        amount(vb::Variant(qty), "#0.000"),
        amount(vb::Variant(price), "#0.00"),
        amount(vb::Variant(qty * price), "#0.00"),
    }));
    ++count21_;
  }
}

void Cls_NFP_Mod2::installments(ExportFile& out, const std::string& fiou_pkey) {
  db::Recordset rs = nfp::installments(Session().Connection(), fiou_pkey);
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.line(pipe_record(
        {"22", amount(rs, "tore_valu", "#0.00"), date(rs, "tore_orig_due__date", "dd/MM/yyyy")}));
    ++count22_;
  }
}

void Cls_NFP_Mod2::MakeFile(const std::string& path) {
  vb::BusyPointer pointer;
  vb::DoEvents();
  ExportFileOptions options;
  options.encoding = "UTF-8";
  options.byte_order_mark = true;
  ExportFile out(path, options);
  ExportProgress progress;
  progress.reset();
  Marn_Generic::BusyWork busy("Gerando Registro Tipo 10...");
  const SiteDocuments site =
      site_documents(Session().Connection(), Session().CompanyCode + Session().BranchCode);
  out.line(pipe_record({"10", "1.00", fixed(digits(site.cnpj), 14),
                        vb::Format(vb::Variant(data_inicial_), "dd/MM/yyyy"),
                        vb::Format(vb::Variant(data_final_), "dd/MM/yyyy")}));
  busy.message("Gerando Registro Tipo 20, 21 e 22...");
  documents(out, progress);
  busy.message("Gerando Registro Tipo 90...");
  out.line(pipe_record({"90", std::to_string(count20_), std::to_string(count21_),
                        std::to_string(count22_), amount(vb::Variant(total_), "#0.00")}));
  out.commit();
}

}  // namespace exports::nfp

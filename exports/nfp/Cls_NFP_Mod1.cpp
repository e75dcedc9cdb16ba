#include "exports/nfp/Cls_NFP_Mod1.h"

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "exports/common/export_file.h"
#include "exports/common/layout_fields.h"
#include "exports/common/site_store.h"
#include "exports/nfp/nfp_store.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace exports::nfp {
namespace {

using namespace layout;

std::string or_blank(std::string text) { return text.empty() ? " " : text; }

// The tax situation as the layout's three characters.
std::string tax_situation(const std::string& stored) {
  static const char* kKnown[] = {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90"};
  for (const char* k : kKnown)
    if (stored == k) return "0" + stored;
  return "000";
}

}  // namespace

std::string Cls_NFP_Mod1::record_10() {
  const SiteDocuments site =
      site_documents(Session().Connection(), Session().CompanyCode + Session().SiteCode);
  return pipe_record({"10", "1,00", fixed(digits(site.cnpj), 14),
                      vb::Format(vb::Variant(data_inicial_), "dd/MM/yyyy"),
                      vb::Format(vb::Variant(data_final_), "dd/MM/yyyy")});
}

void Cls_NFP_Mod1::documents(ExportFile& out, ExportProgress& progress) {
  db::Connection& conn = Session().Connection();
  progress.reset();
  const SiteDocuments site = site_documents(conn, Session().CompanyCode + Session().SiteCode);
  db::Recordset rs = mod1_documents(conn, selection_);
  progress.reset(static_cast<double>(rs.RecordCount() + 1));
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key = text(rs, "fiou_pkey");
    const auto [cfop, nature] = main_item_cfop(conn, key);
    const std::string state = text(rs, "fiou_deli_stat");
    const bool abroad = vb::UCase(state) == "EX";
    const bool company = rs.Fields("cust_is___ente").Value().to_long() == 1;
    std::string recipient;
    if (state != "EX")
      recipient = zero_fill(digits(text(rs, "fiou_cust_docu_01")), company ? 14 : 11);
    const bool sale = core::flag(rs, "moty_venda");
    const bool ret = core::flag(rs, "moty_devo");
    std::string zip = zero_fill(digits(text(rs, "fiou_deli_zip")), 8);
    out.line(pipe_record({
        "20",
        fixed(text(rs, "Funcao"), 1),
        "",
        first(nature, 60),
        "0",
        vb::Right(text(rs, "fiou_docu_numb"), 9),
        date(rs, "fiou_date", "dd/MM/yyyy hh:mm:ss"),
        date(rs, "fiou_out__date", "dd/MM/yyyy hh:mm:ss"),
        sale ? "1" : (ret ? "0" : "1"),
        digits(cfop),
        "",
        digits(site.im),
        recipient,
        first(text(rs, "fiou_cust_desc"), 60),
        or_blank(first(text(rs, "fiou_deli_adrr"), 60)),
        or_blank(first(text(rs, "fiou_deli_numb"), 60)),
        first(text(rs, "fiou_deli_comp"), 60),
        or_blank(first(text(rs, "fiou_deli_neib"), 60)),
        abroad ? "EXTERIOR" : or_blank(first(text(rs, "fiou_deli_city"), 60)),
        vb::UCase(state),
        zip,
        text(rs, "fiou_deli_coun"),
        ignore_phone_ ? "" : first(digits(text(rs, "fiou_cust_phon")), 10),
        digits(site.ie),
    }));
    ++count20_;
    items(out, key);
    out.line(pipe_record({
        "40",
        amount(rs, "fiou_tax1_basi_valo", "#0.00"),
        amount(rs, "fiou_tax1_valu", "#0.00"),
        amount(rs, "fiou_base_icms_subst_trib", "#0.00"),
        amount(rs, "fiou_valor_icms_subst_trib", "#0.00"),
        amount(vb::Variant(number(rs, "fiou_prod_valu") + number(rs, "fiou_serv_valu")), "#0.00"),
        amount(rs, "fiou_tran_valu", "#0.00"),
        amount(rs, "fiou_insu_valu", "#0.00"),
        amount(rs, "fiou_disc_valu", "#0.00"),
        amount(rs, "fiou_tax2_valu", "#0.00"),
        amount(rs, "fiou_desp_acce", "#0.00"),
        amount(rs, "fiou_valu", "#0.00"),
        amount(rs, "fiou_serv_valu", "#0.00"),
        amount(vb::Variant(max_iss_rate(conn, key)), "#0.00"),
        amount(rs, "fiou_tax3_valu", "#0.00"),
    }));
    ++count40_;
    std::vector<std::string> freight = {"50", text(rs, "fiou_carr_paid") == "E" ? "0" : "1"};
    for (int i = 0; i < 12; ++i) freight.emplace_back();
    freight.push_back(amount(vb::Variant(0.0), "#0.000"));
    freight.push_back(amount(vb::Variant(0.0), "#0.000"));
    out.line(pipe_record(freight));
    ++count50_;
    progress.next();
  }
}

void Cls_NFP_Mod1::items(ExportFile& out, const std::string& fiou_pkey) {
  if (fiou_pkey.empty()) return;
  db::Recordset rs = mod1_items(Session().Connection(), fiou_pkey);
  for (; !rs.EOF_(); rs.MoveNext()) {
    const double qty = number(rs, "fiot_qty");
    const double price = number(rs, "fiot_unit_pric");
    const double ipi = number(rs, "fiot_tax2_rate");
    const db::Value service = rs.Fields("prod_service").Value();
    const bool goods = !service.is_null() && !service.is_empty() && service.to_long() == 0;
    out.line(pipe_record({
        "30",
        first(text(rs, "fiot_prod_bar__code"), 60),
        first(text(rs, "fiot_clas_fkey") + "-" + text(rs, "fiot_prod_desc"), 120),
        goods && !ignore_ncm_ ? digits(text(rs, "prod_fisc_clas")) : "",
        text(rs, "fiot_prod_unit"),
        amount(vb::Variant(qty), "#0.0000"),
        amount(vb::Variant(price), "#0.0000"),
        amount(vb::Variant(qty * price), "#0.00"),
        tax_situation(text(rs, "fiot_prod_trib_situ")),
        amount(rs, "fiot_tax1_rate", "#0.00"),
        amount(vb::Variant(ipi), "#0.00"),
        amount(vb::Variant(qty * price * ipi / 100), "#0.00"),
    }));
    ++count30_;
  }
}

std::string Cls_NFP_Mod1::record_90() const {
  return pipe_record(
      {"90", zero_fill(std::to_string(count20_), 5), zero_fill(std::to_string(count30_), 5),
       zero_fill(std::to_string(count40_), 5), zero_fill(std::to_string(count50_), 5), "00000"});
}

void Cls_NFP_Mod1::MakeFile(const std::string& path) {
  {
    vb::BusyPointer pointer;
    vb::DoEvents();
    ExportFileOptions options;
    options.encoding = "UTF-8";
    ExportFile out(path, options);
    ExportProgress progress;
    progress.reset();
    Marn_Generic::BusyWork busy("Gerando Registro Tipo 10...");
    out.line(record_10());
    busy.message("Gerando Registro Tipo 20, 30, 40 e 50...");
    documents(out, progress);
    busy.message("Gerando Registro Tipo 90...");
    out.line(record_90());
    out.commit();
  }
  if (static_cast<long long>(file_size_or_zero(path)) > kSizeLimit)
    vb::MsgBox(
        "ATENÇÃO! O tamanho final do arquivo excedeu 1 Megabyte (1024 Kilobytes). Até o dia do "
        "fechamento desta versão, o Sistema da Secretaria da Fazenda recusava arquivos superiores "
        "a este tamanho.",
        vb::vbExclamation, core::kAppTitle);
}

}  // namespace exports::nfp

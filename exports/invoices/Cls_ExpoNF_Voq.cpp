/*
 * Builds a "|"-separated exchange file from the company row and the fiscal documents of a period.
 * Make_File opens the output, writes record 10, runs pass once per direction and closes with
 * record 90. Each pass loads the items of its direction into a map by document, then walks the
 * documents, groups the items of each by CFOP and ICMS rate, and writes records 20, 25 and 30
 * while adding to the shared counters. Record 90 prints those counters, so it must come after the
 * passes, and the commit comes last.
 */
#include "exports/invoices/Cls_ExpoNF_Voq.h"

#include <map>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "exports/common/export_file.h"
#include "exports/common/layout_fields.h"
#include "exports/invoices/invoice_export_store.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace exports::invoices {
namespace {

using layout::digits;
using layout::pipe_record;
using layout::text;

std::string upper(const db::Recordset& rs, const char* f) { return vb::UCase(text(rs, f)); }
std::string digit(const db::Recordset& rs, const char* f) { return digits(text(rs, f)); }
// A null or empty value leaves the field blank, while a stored zero is printed as a number with
// two decimals. The "Standard" format also puts thousands separators into the text.
std::string money(const vb::Variant& v) {
  return v.is_null() || v.is_empty() ? std::string() : vb::Format(v, "Standard");
}
std::string money(const db::Recordset& rs, const char* f) { return money(rs.Fields(f).Value()); }
std::string day(const db::Recordset& rs, const char* f) {
  return layout::date(rs, f, "yyyy-MM-dd");
}

// Line breaks of a text field become one blank, so a record stays on its line.
std::string one_line(std::string line) { return vb::Replace(line, "\r\n", " "); }

// One item row held in memory. `rate`, `redu`, `ipi` and `iss` are percentages, such as 18 for 18
// %.
struct Item {
  long seq = 0;
  std::string cfop;
  double rate = 0, qty = 0, price = 0, redu = 0, ipi = 0, iss = 0;
  bool rate_null = false;
  std::string code, desc, unit, sit_a, sit_b;
};

// Points to items owned by the vector given to groups_of, so a group must not outlive that vector,
// and the vector must not grow while groups are in use.
struct Group {
  std::string cfop;
  double rate = 0;
  long last_seq = 0;
  std::vector<const Item*> items;
};

double num(const db::Recordset& rs, const char* f) { return layout::number(rs, f); }

// Reads the whole recordset once, which spares a query per document. Items keep the order of the
// rows within their document.
std::map<std::string, std::vector<Item>> items_by_document(db::Recordset rs) {
  std::map<std::string, std::vector<Item>> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Item it;
    it.seq = rs.Fields("Seq").Value().is_null() ? 0 : rs.Fields("Seq").Value().to_long();
    it.cfop = core::text_of(rs, "CFOP");
    it.rate_null = rs.Fields("Rate").Value().is_null();
    it.rate = num(rs, "Rate");
    it.qty = num(rs, "Qty");
    it.price = num(rs, "Price");
    it.redu = num(rs, "Redu");
    it.ipi = num(rs, "Ipi");
    it.iss = num(rs, "Iss");
    it.code = text(rs, "Codigo");
    it.desc = text(rs, "Descricao");
    it.unit = text(rs, "Unidade");
    // A null code becomes "0"; an empty text that is not null is passed on as text() returns it.
    it.sit_a = rs.Fields("Sit_A").Value().is_null() ? "0" : text(rs, "Sit_A");
    it.sit_b = text(rs, "Sit_B");
    // The table name is part of the key so that documents of different tables with the same number
    // stay apart. pass() must build its lookup key in the same way.
    out[core::text_of(rs, "Tabela") + "|" + core::text_of(rs, "Doc")].push_back(it);
  }
  return out;
}

// The document's items grouped by CFOP and ICMS rate, in the order of each group's last item.
std::vector<Group> groups_of(const std::vector<Item>& items) {
  std::vector<Group> groups;
  for (const Item& it : items) {
    Group* g = nullptr;
    for (Group& candidate : groups)
      if (candidate.cfop == it.cfop && candidate.rate == it.rate) g = &candidate;
    if (!g) {
      // A group starts with its first item's sequence, which rises as items join. With items 1 and
      // 3 at 18 % and item 2 at 12 %, all of one CFOP, the groups end with 3 and 2, so the 12 %
      // group is written first.
      groups.push_back({it.cfop, it.rate, it.seq, {}});
      // The pointer is taken after push_back, because growing the vector may move its elements.
      g = &groups.back();
    }
    g->items.push_back(&it);
    g->last_seq = std::max(g->last_seq, it.seq);
  }
  // The stable sort leaves groups with an equal last sequence in the order in which they first
  // appeared.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.last_seq < b.last_seq; });
  return groups;
}

// An item without CFOP takes the movement type's, for the destination: the branch's state,
// another state, or abroad.
std::string item_cfop(const Item& it, const db::Recordset& doc) {
  if (!it.cfop.empty()) return it.cfop;
  const std::string type = text(doc, "moty_cfop_code");
  // The state is compared before the country, so a document of the branch's own state keeps the
  // code unchanged. Otherwise the first digit is replaced: 5102 becomes 6102 for another state and
  // 7102 for a country other than "BRASIL", a blank country included.
  if (vb::UCase(text(doc, "Estado")) == vb::UCase(Session().BranchState)) return type;
  return (vb::UCase(text(doc, "Pais")) == "BRASIL" ? "6" : "7") + vb::Mid(type, 2);
}

// The place in this list is the field's place in record 20, so inserting or moving an entry shifts
// the fields after it. Both directions use the same column names, which the outgoing and the
// incoming query must therefore both supply.
std::vector<std::string> document_fields(const db::Recordset& rs, bool outgoing) {
  std::string memo = text(rs, "Observacoes_Corpo");
  // For incoming documents the body notes are cut to 4000 characters; outgoing ones keep the full
  // text.
  if (!outgoing) memo = vb::Left(memo, 4000);
  return {"20",
          text(rs, "Tipo"),
          text(rs, "Nota"),
          text(rs, "Serie"),
          text(rs, "Modelo"),
          day(rs, "Emissao"),
          day(rs, "Data_Entrada_Saida"),
          money(rs, "Valor_Base_ICMS"),
          money(rs, "Valo_ICMS"),
          money(rs, "Valor_IPI"),
          money(rs, "Valor_ISS"),
          money(rs, "Total_Produtos"),
          money(rs, "Total_Servicos"),
          money(rs, "Valor_Seguro"),
          money(rs, "Valor_Frete"),
          money(rs, "Valor_Desconto"),
          money(rs, "Total_Nota"),
          text(rs, "Status"),
          text(rs, "Razao_Social"),
          digit(rs, "CPF_CNPJ"),
          digit(rs, "IE_RG"),
          text(rs, "Telefone"),
          text(rs, "Endereco"),
          text(rs, "Numero"),
          text(rs, "Complemento"),
          digit(rs, "CEP"),
          text(rs, "Bairro"),
          text(rs, "Cidade"),
          text(rs, "Estado"),
          text(rs, "Pais"),
          memo,
          text(rs, "Observacoes_Rodape"),
          text(rs, "Tipo_Frete"),
          text(rs, "Placa"),
          text(rs, "Placa_UF"),
          text(rs, "Transp_Endereco"),
          text(rs, "Transp_Addr_Numero"),
          text(rs, "Transp_Complemento"),
          digit(rs, "Transp_CEP"),
          text(rs, "Transp_Bairro"),
          text(rs, "Transp_Cidade"),
          text(rs, "Transp_UF"),
          digit(rs, "Transp_CPF_CNPJ"),
          digit(rs, "Transp_IE_RG"),
          money(rs, "Transp_Qtde"),
          text(rs, "Transp_Especie"),
          text(rs, "Transp_Marca"),
          text(rs, "Transp_Numero"),
          layout::amount(rs, "Peso_Bruto", "#0.0000"),
          layout::amount(rs, "Peso_Liquido", "#0.0000")};
}

}  // namespace

void Cls_ExpoNF_Voq::pass(ExportFile& out, bool outgoing, ExportProgress& progress) {
  progress.reset();
  Marn_Generic::BeginWork(outgoing ? "Gerando Saidas..." : "Gerando Entradas...");
  db::Connection& conn = Session().Connection();
  const Period period{first_, last_};
  const auto items = items_by_document(native_items(conn, outgoing, period, serie_));
  db::Recordset rs = native_documents(conn, outgoing, period, serie_);
  if (rs.RecordCount() > 0) progress.set_max(static_cast<double>(rs.RecordCount()));
  // Stands in for documents without items. It is declared outside the loop so that `doc_items` can
  // refer to it without a copy; such a document gets its record 20 and nothing more.
  const std::vector<Item> none;
  for (long position = 1; !rs.EOF_(); rs.MoveNext(), ++position) {
    progress.set(static_cast<double>(position));
    if (position % 100 == 1) vb::DoEvents();
    out.line(one_line(pipe_record(document_fields(rs, outgoing))));
    // Both passes add to the same counters, so record 90 covers outgoing and incoming documents
    // together.
    ++count20_;
    const auto found = items.find(text(rs, "Tabela") + "|" + text(rs, "Pkey"));
    const std::vector<Item>& doc_items = found == items.end() ? none : found->second;
    for (const Group& g : groups_of(doc_items)) {
      double base = 0, icms = 0, ipi = 0, iss = 0;
      for (const Item* it : g.items) {
        // IPI and ISS are taken on the gross amount, ICMS on the reduced base. For 2 units at 100
        // with an 18 % rate, a 20 % reduction and 10 % IPI, gross is 200, the base 160, ICMS 28.80
        // and IPI 20. An item of rate 0 adds nothing to the ICMS base.
        const double gross = it->qty * it->price;
        const double item_base = it->rate == 0 ? 0 : gross * (100 - it->redu) / 100;
        base += item_base;
        icms += item_base * it->rate / 100;
        ipi += gross * it->ipi / 100;
        iss += gross * it->iss / 100;
      }
      out.line(one_line(pipe_record({"25", text(rs, "Nota"), g.cfop, money(vb::Variant(g.rate)),
                                     money(vb::Variant(base)), money(vb::Variant(icms)),
                                     money(vb::Variant(ipi)), money(vb::Variant(iss))})));
      ++count25_;
      for (const Item* it : g.items) {
        // The sixth field is the share of the amount that stays in the ICMS base: 80 for a
        // reduction of 20, and 0 for an item of rate 0, in line with the base summed above.
        out.line(one_line(pipe_record(
            {"30", layout::amount(vb::Variant(it->qty), "#0.000"), money(vb::Variant(it->price)),
             item_cfop(*it, rs), money(vb::Variant(it->rate)),
             money(vb::Variant(it->rate == 0 ? 0.0 : 100 - it->redu)), money(vb::Variant(it->ipi)),
             money(vb::Variant(it->iss)), it->code, it->desc, it->unit, it->sit_a, it->sit_b})));
        ++count30_;
      }
    }
  }
}

std::string Cls_ExpoNF_Voq::Make_File() {
  const std::string name = "Voq_" + vb::Format(vb::Variant(vb::Now()), "ddMMyyyy_hhmmss") + ".TXT";
  // Without a folder the file goes to the current directory.
  const std::string path = (std::filesystem::path(path_.empty() ? "." : path_) / name).string();
  ExportFile out(path);
  db::Recordset site = company_row(Session().Connection());
  // Thrown before the commit, so a missing company row leaves no file.
  if (site.EOF_())
    throw vb::RuntimeError(5, "Nenhuma filial cadastrada para o registro da empresa.");
  out.line(one_line(
      pipe_record({"10", upper(site, "site_desc"), digit(site, "site_docu_01"),
                   digit(site, "site_docu_02"), upper(site, "site_addr"), upper(site, "site_numb"),
                   upper(site, "site_comp"), digit(site, "site_zip"), upper(site, "site_neib"),
                   upper(site, "site_city"), upper(site, "site_stat")})));
  ExportProgress progress;
  // Type 1 runs both passes, outgoing first; 2 and 3 run one each.
  if (tipo_ == 1 || tipo_ == 2) pass(out, true, progress);
  if (tipo_ == 1 || tipo_ == 3) pass(out, false, progress);
  out.line(pipe_record(
      {"90", std::to_string(count20_), std::to_string(count25_), std::to_string(count30_)}));
  out.commit();
  return path;
}

}  // namespace exports::invoices

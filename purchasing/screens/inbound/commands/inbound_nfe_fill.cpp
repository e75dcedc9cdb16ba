/*
 * Turns a staged NF-e into the contents of an inbound document. Importar_XML asks the host for an
 * import, passes the chosen NF-e to Preenche_Nota_XML and reports the outcome through the host's
 * messages. Preenche_Nota_XML looks for an earlier entry before it touches the document, then
 * fills header, items, totals and payables, and lastly runs the apportionment and the totals.
 * Grade items go through split_grade_item on the way, using quantities obtained from the caller's
 * split function. NfeFillResult carries back what happened, including the items left out or added
 * whole.
 */
#include "purchasing/screens/inbound/commands/inbound_nfe_fill.h"

#include <utility>

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/constants.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/commands/inbound_commands.h"
#include "purchasing/inbound/form_store/grade_store.h"
#include "purchasing/inbound/inbound_apportionment.h"
#include "purchasing/inbound/inbound_totals.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/inbound/store/staged_nfe_store.h"
#include "purchasing/screens/inbound/xml_import/xml_import_dialog.h"

namespace purchasing::inbound {

// Each child starts as a full copy of the parent item, after which its identity, quantity and
// amounts are replaced. Fields not replaced here, such as rates, stay as on the parent.
std::vector<InboundItemValues> split_grade_item(
    const InboundItemValues& item, const std::vector<std::pair<std::string, double>>& children) {
  double distributed = 0;
  for (const auto& child : children) distributed += child.second;
  std::vector<InboundItemValues> out;
  // Written as a negated test so that NaN is caught along with zero and negative sums. The empty
  // result tells the caller to add the item whole, and the division below never sees a zero.
  if (!(distributed > 0)) return out;
  // The amounts to be shared out among the children. An amount field missing from this table would
  // keep the parent's full value on every child and so be counted once per child.
  vb::Currency InboundItemValues::*const kAmounts[] = {&InboundItemValues::total,
                                                       &InboundItemValues::base_icms,
                                                       &InboundItemValues::valor_icms,
                                                       &InboundItemValues::base_cred_icms,
                                                       &InboundItemValues::valor_cred_icms,
                                                       &InboundItemValues::base_ipi,
                                                       &InboundItemValues::valor_ipi,
                                                       &InboundItemValues::base_cred_ipi,
                                                       &InboundItemValues::valor_cred_ipi,
                                                       &InboundItemValues::base_cred_pis,
                                                       &InboundItemValues::valor_cred_pis,
                                                       &InboundItemValues::base_cred_cofins,
                                                       &InboundItemValues::valor_cred_cofins,
                                                       &InboundItemValues::frete_rat,
                                                       &InboundItemValues::desconto_rat,
                                                       &InboundItemValues::desp_acess_rat,
                                                       &InboundItemValues::seguro_rat,
                                                       &InboundItemValues::base_icms_st,
                                                       &InboundItemValues::icms_st,
                                                       &InboundItemValues::custo_total};
  // Running sum of what earlier children received, one entry per amount, in the order of kAmounts.
  std::vector<vb::Currency> given(std::size(kAmounts));
  for (std::size_t n = 0; n < children.size(); ++n) {
    const auto& [child_key, qty] = children[n];
    const form_store::GradeChildValues child = form_store::grade_child_values(child_key);
    InboundItemValues part = item;
    part.produto = child_key;
    part.codigo = child.codigo;
    part.descricao = child.descricao;
    // A child without an NCM of its own keeps the one copied from the parent.
    if (!child.ncm.empty()) part.ncm = child.ncm;
    part.custo_atual = child.custo;
    part.qtde = qty;
    const bool last = n + 1 == children.size();
    for (std::size_t a = 0; a < std::size(kAmounts); ++a) {
      const vb::Currency whole = item.*kAmounts[a];
      // The share is the amount divided by the distributed quantity, times the child's quantity,
      // rounded to two decimals. 100.00 over three children of quantity 1 gives 33.33, 33.33 and,
      // as the remainder, 33.34. Dividing by the sum of the children and not by the item's own
      // quantity keeps the shares in proportion even if the two differ.
      const vb::Currency share =
          last ? whole - given[a]
               : *vb::Currency::parse(
                     vb::Currency::from_double(whole.to_double() / distributed * qty).to_fixed(2));
      part.*kAmounts[a] = share;
      given[a] += share;
    }
    // The order links came along with the copy of the parent, so their quantity is set to the
    // child's.
    for (Cls_Fiin_Buyo& link : part.pedidos) link.buoi_qty = vb::Currency::from_double(qty);
    out.push_back(std::move(part));
  }
  return out;
}

// Returns with filled still false if the staged NF-e cannot be loaded, and with already_entered_as
// set if it was entered before. Both exits come before the first write to doc.
NfeFillResult Preenche_Nota_XML(db::Connection& conn, InboundDocument& doc, std::int64_t ide_id,
                                const std::string& dist_pkey, const std::string& cust_pkey,
                                const std::string& file_name, const std::string& path,
                                const GradeSplit& split) {
  NfeFillResult result;
  // The issuer's state is needed first because loading the staged items takes it as an argument.
  const std::string state = store::issuer_state(conn, dist_pkey, cust_pkey);
  std::optional<store::StagedNfe> nfe =
      store::load_staged_nfe(conn, ide_id, state, Session().CompanyCode);
  if (!nfe) return result;

  // The same NF-e entered before, by its access key or by issuer, series and number.
  const std::string numero = Voq_Proc::ZeroFill(nfe->numero, 10);
  // The supplier key wins if both keys are given; the issuer counts as a customer only when there
  // is no supplier key.
  const bool customer = dist_pkey.empty() && !cust_pkey.empty();
  std::optional<std::string> existing = store::find_by_access_key(conn, nfe->chave_acesso);
  // The second search runs only if the access key found nothing and an issuer is known, since
  // series and number alone do not identify a document. A customer is searched under a fixed
  // supplier key together with the customer key.
  if (!existing && (!dist_pkey.empty() || customer))
    existing = store::find_document(conn, customer ? "01000000" : dist_pkey,
                                    customer ? cust_pkey : "", nfe->serie, numero);
  if (existing) {
    const std::optional<InboundDocument> other = store::load(conn, *existing);
    // The user is shown the document's number; its key is the fallback if the document cannot be
    // loaded.
    result.already_entered_as = other ? vb::Trim(other->numero) : *existing;
    return result;
  }

  InboundDocumentValues& v = doc.values;
  // Has to be set before Atualiza_Rateio runs at the end, or the shares taken from the NF-e could
  // be worked out anew.
  v.rateio_desabilitado = true;
  if (!dist_pkey.empty() || customer) {
    v.emitente_fornecedor = !customer;
    // The code goes in without the two-character prefix of the key: Mid counts from 1, so 01000123
    // gives 000123.
    v.emitente_codigo = vb::Mid(customer ? cust_pkey : dist_pkey, 3);
  }
  doc.serie = nfe->serie;
  doc.numero = numero;
  // The filled contents must not stay tied to the key of whatever the document held before.
  doc.key.clear();
  v.recalcular_itens = false;
  doc.data_emissao = nfe->emissao;
  doc.modelo = "55";
  doc.nfe_chave_acesso = nfe->chave_acesso;
  doc.nfe_xml_filename = file_name;
  doc.xml_path = path;
  // The loop takes the staged items by non-const reference because their contents are moved into
  // the document. After it, the items in nfe must not be read again.
  for (store::StagedNfeItem& s : nfe->items) {
    if (!s.linked) {
      result.unlinked.push_back(std::to_string(s.nItem) + " - " + s.cProd + " - " + s.xProd);
      continue;
    }
    if (s.grade) {
      // An empty split function is treated like a user who declined: the result is nullopt and the
      // item is added whole.
      const auto children = split ? split(s.item.produto, s.item.qtde) : std::nullopt;
      std::vector<InboundItemValues> parts =
          children ? split_grade_item(s.item, *children) : std::vector<InboundItemValues>{};
      // Empty parts mean either no split or a split whose quantities add up to nothing. Both fall
      // through to the code below, so the item is still entered.
      if (!parts.empty()) {
        for (InboundItemValues& part : parts) v.items.push_back(std::move(part));
        continue;
      }
      // Has to read the code and description before the item is moved away below.
      result.not_split.push_back(s.item.codigo + " - " + s.item.descricao);
    }
    v.items.push_back(std::move(s.item));
  }
  // An NF-e staged without totals leaves the document's freight, insurance, expenses, discount and
  // total as they were.
  if (nfe->totals) {
    v.frete = nfe->totals->frete;
    v.seguro = nfe->totals->seguro;
    v.despesas = nfe->totals->outras;
    v.desconto = nfe->totals->desconto;
    v.total_documento = nfe->totals->total;
  }
  // The instalments the supplier billed are the document's payables, due as billed.
  if (!nfe->duplicatas.empty()) {
    // Payables already in the document are replaced only when the NF-e bills instalments. The new
    // ones are numbered by the growing size of the list, giving 1, 2, 3 in staged order.
    doc.duplicatas.clear();
    for (const store::StagedNfeInstallment& d : nfe->duplicatas)
      doc.duplicatas.push_back(
          {std::to_string(doc.duplicatas.size() + 1), d.vencimento, d.valor, std::string()});
  }
  // The apportionment comes before the totals, so that the totals are worked out on the final item
  // values.
  Atualiza_Rateio(v);
  Calcula_Total(v);
  result.filled = true;
  return result;
}

// Default for a host that offers no import: the empty result makes Importar_XML return false
// without a message.
std::optional<xml_import::XmlImportResult> InboundCommandHost::import_xml(
    const xml_import::XmlImportRequest&) {
  return std::nullopt;
}

// Returns true once the document has been filled, even if some items were left out or added whole;
// the user is told of those by message.
bool Importar_XML(InboundDocument& doc, InboundCommandHost& host) {
  db::Connection& conn = Session().Connection();
  xml_import::XmlImportRequest request;
  request.modo_emitente = doc.issuer_is_customer() ? 2 : 1;
  // Takes the last ten characters of the branch text, trimmed, and not the whole text.
  request.filial = vb::Trim(vb::Right(doc.values.filial, 10));
  request.origem_importacao = 0;
  const std::optional<xml_import::XmlImportResult> imported = host.import_xml(request);
  if (!imported) return false;
  // Passes on just the key that fits the issuer kind of the document and blanks the other, so the
  // kind chosen on screen decides and not what the import returned. ide_id must be numeric text,
  // because std::stoll throws otherwise.
  const NfeFillResult r = Preenche_Nota_XML(
      conn, doc, std::stoll(imported->ide_id), doc.issuer_is_customer() ? "" : imported->dist_pkey,
      doc.issuer_is_customer() ? imported->cust_pkey : "", imported->file_name, imported->path,
      [&host](const std::string& parent, double quantity) {
        return host.split_grade(parent, quantity);
      });
  // Tested before filled, which is false in this case too, so that the user learns why nothing was
  // imported.
  if (!r.already_entered_as.empty()) {
    host.message("Esta NF-e já foi lançada na nota fiscal [" + r.already_entered_as +
                     "]. A importação foi cancelada.",
                 vb::vbOKOnly + vb::vbExclamation);
    return false;
  }
  if (!r.filled) return false;
  // The host is told of the new contents before the messages about left-out and undivided items
  // are shown.
  host.document_filled();
  if (!r.unlinked.empty())
    host.message(
        "Os itens abaixo da NF-e não estão vinculados a um produto cadastrado e não "
        "foram incluídos na nota:\r\n\r\n" +
            vb::Join(r.unlinked, "\r\n"),
        vb::vbOKOnly + vb::vbExclamation);
  if (!r.not_split.empty())
    host.message(
        "Os itens abaixo possuem grade e foram incluídos sem distribuição pela grade:"
        "\r\n\r\n" +
            vb::Join(r.not_split, "\r\n"),
        vb::vbOKOnly + vb::vbInformation);
  return true;
}

}  // namespace purchasing::inbound

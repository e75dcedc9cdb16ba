// Starting a document: the header's issuer, series and number become a new document, reserved
// against other workstations, or the saved document they name is opened; a draft of the same
// issuer and number may be restored.
#include "core/data/marn_generic_sql.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/inbound_drafts.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"

namespace purchasing::inbound {

void frm_Fiscal_Document_In::cmdNovo_Click() {
  if (perDist.Description().empty()) {
    message("Especifique corretamente o fornecedor primeiro.", ui::vbExclamation);
    return;
  }
  if (vb::Trim(txtCode.Text()).empty()) {
    message("Especifique corretamente o número do documento primeiro.", ui::vbExclamation);
    return;
  }
  const bool numeric = vb::IsNumeric(vb::Variant(txtCode.Text()));
  if (!numeric) {
    if (message("ATENÇÃO! A informação digitada não é numérica. Confirma esta posição?",
                ui::vbYesNo + ui::vbQuestion) != ui::vbYes) {
      Voq_Proc::SafeSetFocus(&txtCode);
      return;
    }
  } else if (vb::Val(Marn_Generic::SqlNumber(vb::Variant(txtCode.Text()), 2)) > 999999) {
    if (message("ATENÇÃO! O número inserido é superior a 6 dígitos. Confirma esta posição?",
                ui::vbYesNo + ui::vbQuestion) != ui::vbYes) {
      Voq_Proc::SafeSetFocus(&txtCode);
      return;
    }
  }
  if (numeric) txtCode.SetText(vb::Format(vb::Variant(txtCode.Text()), "0000000000"));
  const std::string numero = txtCode.Text();
  const bool supplier = !optCliente.Value();
  const std::string issuer = issuer_key();

  const std::optional<std::string> existing =
      store::find_document(Session().Connection(), supplier ? issuer : "", supplier ? "" : issuer,
                           vb::Trim(txtType.Text()), numero);
  mvarCurrentKey = existing.value_or("");
  if (VoqLoad()) return;

  const std::vector<form_store::DraftRow> drafts =
      form_store::read_drafts(supplier, issuer, numero);
  bool restore = false;
  if (drafts.empty()) {
    if (message("O código digitado não existe. Deseja criar um novo registro com este código?",
                ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
      return;
  } else {
    const form_store::DraftRow& last = drafts.back();
    restore = message("Existe um rascunho salvo por [" + last.user_name + "] às " +
                          vb::Format(last.registered, "dd/MM/yyyy HH:mm") +
                          " para este mesmo emitente e número de nota fiscal.\r\n\r\n"
                          "Deseja carregar o rascunho?",
                      ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
  }
  // ReserveCode drops this holder's earlier inbound reservation itself; reservations of other
  // tables held by this workstation (another form's open record) are left alone.
  if (!Marn_Generic::ReserveCode(kReservationTable, reservation_code())) {
    message("Este código já está reservado para outro usuário!", ui::vbCritical);
    return;
  }
  mvarCurrentKey.clear();
  grpPedido_Atrelado.SetVisible(true);
  panPedido_Venda_Numero.SetCaption("");
  panPedido_Venda_Numero.SetTag("");
  panPedido_Venda_Cliente.SetCaption("");
  Formatar_Grade_CTe();
  Habilitar_Edicao(true);
  if (!restore) return;
  // The draft holds every row typed by hand: restoring it again over the rows of the same
  // document starts from an empty grid, so no item comes twice.
  Monta_Grid_Itens();
  for (const form_store::DraftRow& row : drafts) {
    InboundItemValues item = row.item;
    item.codigo = row.product.codigo;
    item.descricao = row.product.descricao;
    item.total = vb::Currency::from_double(item.unitario * item.qtde);
    item.peso_liquido_unitario = row.product.peso_liquido;
    item.cst_a = row.product.cst_a;
    item.cst_b = row.product.cst_b;
    item.ncm = row.product.ncm;
    item.icms_reduction = 100 - row.product.base_icms;
    item.atualiza_custo = true;
    item.custo_atual = row.product.custo;
    InsertItemOptions options;
    options.dist_pkey = row.dist_pkey;
    options.cust_pkey = row.cust_pkey;
    options.leitura_xml = true;
    Insert_Item(item, options);
  }
  Calcula_Total();
  Formata_Itens();
}

}  // namespace purchasing::inbound

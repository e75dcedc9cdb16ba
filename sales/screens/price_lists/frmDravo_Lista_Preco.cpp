/*
 * Runs the derivation of the branch price lists from one dialog. Form_Load fills the two combos;
 * the button's handler packs the markups and the movement type into a Derivation, passes it to
 * derive_branch_lists with the list descriptions, and shows the progress it reports. The user's
 * right and confirmation are both required before the run, and success and failure leave through
 * the same clean-up.
 */
#include "sales/screens/price_lists/frmDravo_Lista_Preco.h"

#include <exception>

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/price_lists/price_list_derivation.h"
#include "sales/price_lists/price_list_store.h"
#include "sales/screens/price_lists/price_list_run.h"
#include "security/rights/record_rights.h"

namespace sales {

frmDravo_Lista_Preco::frmDravo_Lista_Preco() : ui::Form("frmDravo_Lista_Preco") {
  SetCaption("Derivação de Listas de Preço por Filial");
  cmdPreco.Click = [this] { cmdPreco_Click(); };
  ui::Placement(GroupBox2)
      .field("Lista de Preço Original:", cboLista_Preco)
      .field("% Lista 5 --> Lista 1:", txtPerc_1)
      .field("% Lista 5 --> Lista 2:", txtPerc_2)
      .field("% Lista 5 --> Lista 3:", txtPerc_3)
      .field("% Lista 5 --> Lista 4:", txtPerc_4)
      .field("% Sobre Custo:", txtCusto_Perc)
      .field("Tipo de Movimento:", cboTipoMovimento);
  ui::Placement(GroupBox1)
      .field("Situação Atual:", panSituacao_Atual)
      .field("Item Atual:", panProduto_Atual)
      .wide(pgbProgresso);
  ui::Placement(*this).wide(GroupBox2).wide(GroupBox1).buttons({cmdPreco});
}

void frmDravo_Lista_Preco::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // List 5 is chosen because the four markups start from it; the combo is locked, and the run
  // takes only the descriptions from its entries.
  price_lists::fill_list_combo(cboLista_Preco, 5);
  for (const std::string& type : price_lists::sale_movement_types()) cboTipoMovimento.AddItem(type);
  if (cboTipoMovimento.ListCount() > 0) cboTipoMovimento.SetListIndex(0);
}

void frmDravo_Lista_Preco::cmdPreco_Click() {
  if (!security::record_right_or_refuse(price_lists::kForm, security::RecordChange::Edit)) return;
  if (ui::MsgBox("Confirma geração das listas de preço?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  auto percent = [](const ui::NumericEdit& field) {
    return vb::Currency::from_double(field.Value());
  };
  // The first value is the company code followed by the first four characters of the movement
  // entry: company "01" and an entry beginning "5102" give "015102".
  const price_lists::Derivation d{
      Session().CompanyCode + vb::Left(cboTipoMovimento.Text(), 4),
      {percent(txtPerc_1), percent(txtPerc_2), percent(txtPerc_3), percent(txtPerc_4)},
      percent(txtCusto_Perc)};
  // The progress callback calls DoEvents, which delivers pending clicks; with the button enabled,
  // one of them could start a second run inside this one.
  cmdPreco.SetEnabled(false);
  Marn_Generic::BeginWork("Gerando listas, aguarde...");
  // Called before the message on both ways out, so the wait notice is gone and the button usable
  // again whatever the result.
  auto finish = [this](const std::string& situation) {
    Marn_Generic::EndWork();
    cmdPreco.SetEnabled(true);
    panSituacao_Atual.SetCaption(situation);
    panProduto_Atual.SetCaption("");
    pgbProgresso.SetValue(0);
  };
  try {
    price_lists::derive_branch_lists(
        d, price_lists::combo_descriptions(cboLista_Preco),
        [this](const std::string& situation, const std::string& item, int value, int maximum) {
          panSituacao_Atual.SetCaption(situation);
          panProduto_Atual.SetCaption(item);
          // A maximum of 0 or less becomes 1, so the bar keeps a valid range when there is nothing
          // to count.
          pgbProgresso.SetMax(maximum > 0 ? maximum : 1);
          pgbProgresso.SetValue(value);
          ui::DoEvents();
        });
  } catch (const std::exception& e) {
    // The transaction is undone by now: prices and lists are as they were.
    finish("");
    ui::MsgBox(
        std::string("Ocorreu um erro e a geração das listas foi cancelada.\r\n\r\n") + e.what(),
        ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return;
  }
  finish("Concluído");
  ui::MsgBox("Listas geradas com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace sales

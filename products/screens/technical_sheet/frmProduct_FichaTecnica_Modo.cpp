/*
 * Puts one question to the user, on-line or off-line, and leaves the answer in the controls and in
 * sucess_ for the caller. The click handlers keep one rule between them: the phantom option goes
 * with the on-line mode alone, and ticking it needs a separate confirmation.
 */
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Modo.h"

#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"

namespace products::technical_sheet {

frmProduct_FichaTecnica_Modo::frmProduct_FichaTecnica_Modo()
    : ui::Form("frmProduct_FichaTecnica_Modo") {
  SetCaption("Seleção de Modo de Operação da Ficha Técnica");
  lblOnline.SetCaption(
      "Modo ON-LINE: As subestruturas desta ficha técnica estarão INTERLIGADAS. Deste modo, as "
      "mudanças efetuadas em uma subestrutura ALTERA o seu cadastro oficial (a ficha técnica da "
      "subestrutura).");
  lblOffline.SetCaption(
      "Modo OFF-LINE: As subestruturas desta ficha técnica serão COPIADAS para esta Ficha "
      "Técnica. Deste modo, as mudanças efetuadas em uma subestrutura NÃO ALTERA o seu cadastro "
      "oficial (a ficha técnica da subestrutura).");
  // Gives the question a default answer. It runs before the handlers are assigned below, so
  // optOnline_Click is not called here.
  optOnline.SetValue(true);
  ui::Placement(fraModo)
      .field(optOnline)
      .wide(lblOnline)
      .field(chkFantasma)
      .field(optOffline)
      .wide(lblOffline);
  ui::Placement(*this).wide(fraModo).buttons({cmdConfirmar, cmdCancelar});
  optOnline.Click = [this] { optOnline_Click(); };
  optOffline.Click = [this] { optOffline_Click(); };
  chkFantasma.Click = [this] { chkFantasma_Click(); };
  cmdConfirmar.Click = [this] { cmdConfirmar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmProduct_FichaTecnica_Modo::optOnline_Click() { chkFantasma.SetEnabled(true); }

void frmProduct_FichaTecnica_Modo::optOffline_Click() {
  // Cleared as well as disabled, since the caller reads the box's value and a tick left from the
  // on-line choice would otherwise still count.
  chkFantasma.SetValue(ui::vbUnchecked);
  chkFantasma.SetEnabled(false);
}

void frmProduct_FichaTecnica_Modo::chkFantasma_Click() {
  // Only a tick is questioned. Unticking, whether by the user, by the off-line choice or by the
  // refusal below, ends here without a second message.
  if (chkFantasma.Value() != ui::vbChecked) return;
  if (ui::MsgBox("Atenção, essa opção gera impacto na maneira como o sistema explode a lista de "
                 "materiais.\r\n\r\nConfirma habilitação do parâmetro \"Produto Fantasma\"?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    chkFantasma.SetValue(ui::vbUnchecked);
}

void frmProduct_FichaTecnica_Modo::cmdConfirmar_Click() {
  sucess_ = true;
  Hide();
}

void frmProduct_FichaTecnica_Modo::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace products::technical_sheet

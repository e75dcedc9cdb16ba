// frmOS_Identificacao_Mang, "Identificação das Mangueiras": the hoses a service order withdrew,
// one grid row per hose (their rows topped up to the withdrawn quantities when the console
// opens it), and the panel where the workshop records a hose's type, service, lengths, checks,
// activities, final result and due dates, takes them from its previous inspection or from the
// row above, and saves them.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "services/inspection/hose_store.h"

namespace services::inspection {

// Binds one service order to a grid of its hoses and a panel of fields for a single hose. Two
// private keys name the order and the unit concerned, and order_key() and shown_unit() give them
// out read-only. Hose is the value that passes between the panel and the other code: show_hose()
// takes one in and panel() hands one back.
class frmOS_Identificacao_Mang : public ui::Form {
 public:
  // No enumerator sets its own value, so the numbers follow the order here, from 0 for kcOK to 13
  // for kcTipoServico. A name inserted in the middle shifts those after it, and code that adds
  // cells by position has to move with them.
  enum Column {
    kcOK,
    kcCodigo,
    kcMangueira,
    kcTipo,
    kcIdentificacao,
    kcAplicacao,
    kcResultado,
    kcOsrt,
    kcOsrs,
    kcOper,
    kcAprovado,
    kcProduto,
    kcOser,
    kcTipoServico
  };

  frmOS_Identificacao_Mang();

  // True when the order withdrew hoses to identify, after their rows were topped up.
  bool Verifica_Mangueiras(const std::string& sOser_Pkey);
  void VoqLoad(const std::string& sOser_Pkey);

  void Limpar_Campos();
  // Wants the key of a unit, not of an order. Both are plain strings, as is the patrimonio of
  // Buscar_Ocorrencia_Anterior, so the compiler does not catch one passed for another.
  bool Carregar_Mangueira(const std::string& unit_key);
  void rptIdent_SelectionChanged();
  void cboTipoMangueira_Click();
  void cboTipoServico_Click();
  void chkAtv_Reempatacao_Click();
  void txtCompr_Final_LostFocus();
  void Calcular_Proximas_Datas();
  void cmdSave_Click();
  void cmdPrint_Etiquetas_Click();
  void cmdPrint_Unico_Click();
  void Gravar_Identificacao();
  void Buscar_Ocorrencia_Anterior(const std::string& patrimonio);
  void cmdCopiar_Click();
  // Cancel comes by reference, which lets the handler pass a refusal of the entry back to its
  // caller.
  void txtIdentificacao_Validate(bool& Cancel);
  void cmdExcluir_Click();

  // Both accessors return references to members, not copies. A caller that needs a key after the
  // form is gone, or after the form has moved to another order or hose, has to copy it.
  const std::string& order_key() const { return oser_pkey_; }
  const std::string& shown_unit() const { return unit_key_; }

  // The controls are built in the order they stand here, before the private fields at the end of
  // the class, so a control's constructor must not read those fields through the form.
  ui::Frame fraUnidades{this, "fraUnidades", "Mangueiras Retiradas"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdSearch_Patrim{this, "cmdSearch_Patrim", "Localizar Identificação"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir Registro"};
  ui::ReportControl rptIdent{this, "rptIdent"};
  ui::ImageList imgColumn{this, "imgColumn"};

  ui::TabControl tabPainel{this, "tabPainel", 2};
  ui::ComboBox cboFabricante{this, "cboFabricante"};
  ui::ComboBox cboTipoMangueira{this, "cboTipoMangueira"};
  ui::ComboBox cboTipoServico{this, "cboTipoServico"};
  ui::ComboBox cboAplicacao{this, "cboAplicacao"};
  ui::TextBox txtIdentificacao{this, "txtIdentificacao"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "Buscar"};
  ui::NumericEdit txtPressao_Ensaio{this, "txtPressao_Ensaio"};
  ui::NumericEdit txtCompr_Luva{this, "txtCompr_Luva"};
  ui::NumericEdit txtCompr_Final{this, "txtCompr_Final"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::DatePicker dtpProximaManutencao{this, "dtpProximaManutencao"};
  ui::DatePicker dtpProximaInspecao{this, "dtpProximaInspecao"};

  // The options take the form as their owner, just as the frames do, so these declarations alone
  // do not say which frame an option belongs to. Marking, couplings and seals offer two answers,
  // while the two tests and the final result have a third, N/A.
  ui::Frame fraMarcacao{this, "fraMarcacao", "Marcação"};
  ui::OptionButton optMarcacao_Aprovado{this, "optMarcacao_Aprovado", "Aprovado"};
  ui::OptionButton optMarcacao_Reprovado{this, "optMarcacao_Reprovado", "Reprovado"};
  ui::Frame fraUniao{this, "fraUniao", "Uniões"};
  ui::OptionButton optUniao_Aprovado{this, "optUniao_Aprovado", "Aprovado"};
  ui::OptionButton optUniao_Reprovado{this, "optUniao_Reprovado", "Reprovado"};
  ui::Frame fraVedacao{this, "fraVedacao", "Vedação de Borracha"};
  ui::OptionButton optVedacao_Aprovado{this, "optVedacao_Aprovado", "Aprovado"};
  ui::OptionButton optVedacao_Reprovado{this, "optVedacao_Reprovado", "Reprovado"};
  ui::Frame fraEnsaio{this, "fraEnsaio", "Ensaio Hidrostático"};
  ui::OptionButton optEnsaio_Aprovado{this, "optEnsaio_Aprovado", "Aprovado"};
  ui::OptionButton optEnsaio_Reprovado{this, "optEnsaio_Reprovado", "Reprovado"};
  ui::OptionButton optEnsaio_Aprovado_Reprovado_NA{this, "optEnsaio_Aprovado_Reprovado_NA", "N/A"};
  ui::Frame fraNovoEnsaio{this, "fraNovoEnsaio", "Novo Ensaio Hidrostático"};
  ui::OptionButton optNovoEnsaio_Aprovado{this, "optNovoEnsaio_Aprovado", "Aprovado"};
  ui::OptionButton optNovoEnsaio_Reprovado{this, "optNovoEnsaio_Reprovado", "Reprovado"};
  ui::OptionButton optNovoEnsaio_NA{this, "optNovoEnsaio_NA", "N/A"};
  ui::Frame fraAtividades{this, "fraAtividades", "Atividades"};
  ui::CheckBox chkAtv_Reempatacao{this, "chkAtv_Reempatacao", "Reempatação"};
  ui::CheckBox chkAtv_Subst_Uniao{this, "chkAtv_Subst_Uniao", "Substituição Uniões"};
  ui::CheckBox chkAtv_Subst_Vedacao{this, "chkAtv_Subst_Vedacao", "Substituição Vedações"};
  ui::CheckBox chkAtv_Subst_Anel{this, "chkAtv_Subst_Anel", "Substituição Anéis"};
  ui::Frame fraResultado{this, "fraResultado", "Resultado Final"};
  ui::OptionButton optAprovado{this, "optAprovado", "Aprovado"};
  ui::OptionButton optReprovado{this, "optReprovado", "Reprovado"};
  ui::OptionButton optAprovado_Reprovado_NA{this, "optAprovado_Reprovado_NA", "N/A"};

  ui::CommandButton cmdCopiar{this, "cmdCopiar", "Copiar do Anterior"};
  ui::Label lblEtiquetas{this, "lblEtiquetas", "Etiquetas de Identificação:"};
  ui::CommandButton cmdPrint_Etiquetas{this, "cmdPrint_Etiquetas", "Imprimir Todas"};
  ui::CommandButton cmdPrint_Unico{this, "cmdPrint_Unico", "Imprimir o Selecionado"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar (F2)"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void connect();
  void fill_grid();
  void show_hose(const Hose& h, bool from_previous);
  // Const, so it cannot reassign the keys or filling_. A field added to Hose has to be handled
  // here as well as in show_hose(), or it would be shown and then be missing from the value handed
  // back.
  Hose panel() const;
  std::string selected_product();

  std::string oser_pkey_;
  std::string unit_key_;
  // A plain flag, not a counter: if one filling ran inside another, the inner reset would end the
  // outer one too. Code that sets it has to clear it on each way out, early returns included.
  bool filling_ = false;
};

// Opens the screen for the order from the console: the hose rows are topped up first, and the
// screen is not shown when the order withdrew no hoses.
void open_hose_identification(const std::string& oser_pkey);

}  // namespace services::inspection

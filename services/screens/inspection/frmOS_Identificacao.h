// frmOS_Identificacao, "Identificação dos Equipamentos": the extinguishers a service order
// withdrew, one grid row per unit, and the panel where the workshop identifies and inspects the
// selected unit (identity, design code, readings, check list, result and due dates) and saves
// it. Opened modally for one order from the service-order console (and, by asset number, from
// the traceability screen); nothing is stored but by the save button or F2.
#pragma once

#include <optional>
#include <string>
#include <vector>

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
#include "services/inspection/unit_store.h"

namespace services::inspection {

// The controls are public members and the event handlers public methods, so code outside the form
// can read a field or run the same step as a button. The private strings hold the keys of the
// order, the customer and the unit on show, and the two flags tell handlers when a change comes
// from the program and not from the user.
class frmOS_Identificacao : public ui::Form {
 public:
  // The grid's columns, in their fixed order (the hidden ones carry the unit's keys).
  enum Column {
    // Numbering starts at 0 and follows the order written here, so kcOK is 0, kcOsrs 8 and kcOser
    // 12. An entry added in the middle shifts those after it, and code that adds columns or cells
    // by position has to move with it.
    kcOK,
    kcCodigo,
    kcEquipamento,
    kcAtividade,
    kcPatrimonio,
    kcCilindro,
    kcVivi,
    kcOsrt,
    kcOsrs,
    kcOper,
    kcAprovado,
    kcProduto,
    kcOser
  };

  frmOS_Identificacao();

  // Takes the order's key alone, so the customer and the units have to be found from it.
  void VoqLoad(const std::string& sOser_Pkey);
  void Buscar_Patrimonio(const std::string& sPatrimonio);

  void Limpar_Campos();
  void Carregar_Extintor();
  void cmdSave_Click();
  void cmdPrint_Etiquetas_Click();
  void cmdPrint_Unico_Click();
  void Gravar_Identificacao();
  void Calcular_Proximo_Teste();
  void txtAno_Ultimo_Teste_LostFocus();
  // The readings derived when a weighing, a tare or an expansion is left.
  void Calcular_Volume();
  // Product, asset number and cylinder number are three plain strings, so the compiler can't catch
  // two of them swapped; keep to the order given here.
  void Buscar_Ultimo_Registro(const std::string& prod_pkey, const std::string& patrimonio,
                              const std::string& cilindro);
  void Calcular_Perda_Massa();
  void Calcular_Deformacao();
  // The list of checks may vary with the agent, the activity and the result, so a change in one of
  // the three can make the list on show out of date.
  void Carregar_Verificacoes(const std::string& agent, const std::string& activity, bool approved);
  void Aplicar_Perfil_Verificacoes();
  void cboFabricante_Click();
  void cboCodProjeto_Click();
  void cboAgenteExtintor_Click();
  void optAprovado_Click();
  void optNaoAprovado_Click();
  bool Verifica_Vivi(const std::string& seal);
  // Cancel is passed by reference: a Validate handler refuses the typed value by setting it to
  // true and accepts it by leaving it alone. The cylinder and asset number handlers below answer
  // the same way.
  void txtVivi_Validate(bool& Cancel);
  void txtNum_Cilindro_Validate(bool& Cancel);
  void txtNum_Patrimonio_Validate(bool& Cancel);
  void cmdExcluir_Click();
  void cmdSearch_Patrim_Click();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();
  void cmdField_Click();
  void cmdFechar_Click();

  // Returns a reference to the form's own string, valid while the form exists, so copy the text
  // before unloading the form. It starts out empty.
  const std::string& order_key() const { return oser_pkey_; }
  // Empty when no unit's key is held, so test it before using it as a key. The reference follows
  // the member, and its text changes when another key is put there.
  const std::string& shown_unit() const { return unit_key_; }

  // The controls are built in the order of declaration, after the ui::Form base, and destroyed in
  // reverse before it, so the base constructor and destructor can't use them. The second argument
  // repeats the member's name as text; a rename has to change both.
  ui::Frame fraUnidades{this, "fraUnidades", "Equipamentos Separados"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdSearch_Patrim{this, "cmdSearch_Patrim", "Localizar Patrimonio"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir Registro"};
  ui::ReportControl rptIdent{this, "rptIdent"};
  ui::ImageList imgColumn{this, "imgColumn"};

  ui::TabControl tabPainel{this, "tabPainel", 3};
  // Identification.
  ui::ComboBox cboFabricante{this, "cboFabricante"};
  ui::ComboBox cboCodProjeto{this, "cboCodProjeto"};
  ui::TextBox txtNum_Patrimonio{this, "txtNum_Patrimonio"};
  ui::TextBox txtNum_Cilindro{this, "txtNum_Cilindro"};
  ui::CommandButton cmdBuscar_Patrimonio{this, "cmdBuscar_Patrimonio", "Buscar"};
  ui::CommandButton cmdBuscar_Cilindro{this, "cmdBuscar_Cilindro", "Buscar"};
  ui::TextBox txtMesFabricacao{this, "txtMesFabricacao"};
  ui::TextBox txtAnoFabricacao{this, "txtAnoFabricacao"};
  ui::ComboBox cboAgenteExtintor{this, "cboAgenteExtintor"};
  // This and the capacity are labels, so the program writes them and the user can't, unlike
  // txtCapacidade below, which takes typed text.
  ui::Label panUnidade{this, "panUnidade"};
  ui::Label panCapacidade{this, "panCapacidade"};
  ui::ComboBox cboNorma{this, "cboNorma"};
  ui::TextBox txtVivi{this, "txtVivi"};
  ui::CheckBox chkSem_Vivi{this, "chkSem_Vivi", "Equipamento SEM VIVI (Não aparecer no relatório)"};
  ui::TextBox txtCapacidade{this, "txtCapacidade"};
  ui::TextBox txtRastreabilidadeAgente{this, "txtRastreabilidadeAgente"};
  ui::TextBox txtComponentes{this, "txtComponentes"};
  ui::TextBox txtObsCilindro{this, "txtObsCilindro"};
  // Readings.
  ui::NumericEdit txtTara_Declarada{this, "txtTara_Declarada"};
  ui::NumericEdit txtTara_Aferida{this, "txtTara_Aferida"};
  ui::NumericEdit txtPesoCilVazio{this, "txtPesoCilVazio"};
  ui::NumericEdit txtPesoCilCheio{this, "txtPesoCilCheio"};
  ui::NumericEdit txtPerdaMassa{this, "txtPerdaMassa"};
  ui::NumericEdit txtVolume{this, "txtVolume"};
  ui::NumericEdit txtCapMaxima{this, "txtCapMaxima"};
  ui::NumericEdit txtPressao_Normal{this, "txtPressao_Normal"};
  ui::NumericEdit txtPressao_Teste{this, "txtPressao_Teste"};
  ui::NumericEdit txtExpTotal{this, "txtExpTotal"};
  ui::NumericEdit txtExpPerm{this, "txtExpPerm"};
  ui::NumericEdit txtPercDeform{this, "txtPercDeform"};
  ui::NumericEdit txtExpElast{this, "txtExpElast"};
  ui::TextBox txtFaixaTemp{this, "txtFaixaTemp"};
  // Result and due dates.
  ui::OptionButton optAprovado{this, "optAprovado", "Aprovado"};
  // Two buttons give three states: approved, not approved, and neither, for a unit not yet
  // decided. Code that reads one button alone can't tell the other two states apart.
  ui::OptionButton optNaoAprovado{this, "optNaoAprovado", "Não Aprovado"};
  ui::ComboBox cboNaoConformidade{this, "cboNaoConformidade"};
  // Month and year are separate text boxes, so one may be filled while the other is empty, and
  // neither is a number until converted.
  ui::TextBox txtMes_Ultimo_Teste{this, "txtMes_Ultimo_Teste"};
  ui::TextBox txtAno_Ultimo_Teste{this, "txtAno_Ultimo_Teste"};
  ui::Label panProximoTeste{this, "panProximoTeste"};
  ui::DatePicker dtpProximaManutencao{this, "dtpProximaManutencao"};
  ui::Label panNA_ProximaManutencao{this, "panNA_ProximaManutencao", "N/A"};
  ui::ReportControl rptVerificacoes{this, "rptVerificacoes"};

  ui::Label lblEtiquetas{this, "lblEtiquetas", "Etiquetas de Identificação:"};
  ui::CommandButton cmdPrint_Etiquetas{this, "cmdPrint_Etiquetas", "Imprimir Todas"};
  ui::CommandButton cmdPrint_Unico{this, "cmdPrint_Unico", "Imprimir Apenas o Selecionado"};
  // The ampersand marks the access key. The F2 in the caption is text only; the key itself arrives
  // through Form_KeyDown.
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
  void load_panel(const Unit& u, const ui::ReportRecord& record);
  std::string selected_activity();
  std::string project_code_key();
  // May hold no date, so test the result before reading it: dereferencing an empty optional is
  // undefined behaviour.
  std::optional<vb::DateTime> base_date();
  bool number_refused(int kind, const ui::TextBox& field);
  bool may_change() const;
  void look_up(bool by_asset);

  std::string oser_pkey_, cust_pkey_;
  std::string unit_key_;
  bool filling_ = false;  // the program itself clears or fills the panel
  bool loading_ = false;  // a stored unit is being put into the panel
};

// Opens the screen for the order, modally, focusing the unit of `patrimonio` when given.
void open_extinguisher_identification(const std::string& oser_pkey,
                                      const std::string& patrimonio = {});

}  // namespace services::inspection

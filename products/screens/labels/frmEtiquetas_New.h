// frmEtiquetas_New, "Emissão de Etiquetas de Produtos": the list of products to be labelled
// (one row per product with its lot, the number of labels and the document line it came from),
// the label template and the position on the sheet where printing starts. Other forms fill the
// list through Add_Product and the document loaders and show the form modally; the user adds
// products, lots, inbound documents, price changes or a CSV file. Choosing a template may
// rebuild the list for its use (lots of documents, of a production posting, of the products);
// Print writes the labels into the work table in one transaction and previews the template.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "products/labels/label_store.h"

namespace products::labels {

// The custom entry of the template list, and the key carried by its entry.
inline constexpr const char* kCustomTemplateKey = "AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA";
// The positions of the list row's items.
enum LabelColumn {
  kColCodigo = 0,
  kColProduto,
  kColLote,
  kColQtde,
  kColProd,
  kColVivi,
  kColSeli,
  kColFiou,
  kColFiot,
  kColFiin,
  kColFiit
};

class frmEtiquetas_New : public ui::Form {
 public:
  frmEtiquetas_New();

  // --- Filling the list ---
  void Add_Product(const std::string& sProd_Pkey, const std::string& sLote, double dQtde,
                   const std::string& sVivi_PKey = {}, const std::string& sSeli_Pkey = {},
                   const std::string& sFiou_Pkey = {}, const std::string& sFiot_Pkey = {},
                   const std::string& sFiin_Pkey = {}, const std::string& sFiit_Pkey = {});
  void Almx_Pkey(const std::string& vData) { mAlmx_Pkey = vData; }
  void Nao_Recarregar(bool vData) { mNao_Recarregar = vData; }
  void Load_By_Sell_Order(const std::string& sVivi_PKey);
  void Load_By_Buy_Order(const std::string& sBuyo_Pkey);
  // A list of quoted keys ("'A','B'"), as the callers hand their documents over.
  void Load_By_Fiou(const std::string& sFiou_Pkey);
  void Load_By_Prom(const std::string& sProm_Pkey);
  void Load_By_Fiin(const std::string& sFiin_Pkey);
  void Form_Load() override;

  // --- Bar codes and spare fields of the work rows ---
  static std::string Encode_Barcode(const std::string& code);
  void Fill_Barcode_Fields();
  void Fill_Extra_Fields(const std::string& template_file);

  // --- Handlers ---
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdCancelar_Click();
  void txtInicio_LostFocus();
  void perProduto_Search(std::string& key, bool& found, int mode);
  void rptEtiq_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                             ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void cboModelo_Click();
  void cmdBuscar_Danfe_Click();
  void txtNumero_Serie_Enter();
  void cmdPeriodo_Preco_Add_Click();
  void cmdImportar_CSV_Click();
  void Importar_Arquivo_CSV(const std::string& path);
  void cmdImprimir_Click();

  // The list as the print reads it, in the order the lines were added.
  std::vector<LabelLine> list_lines() const;
  const std::vector<std::string>& products() const { return mProdutos; }
  const std::string& warehouse() const { return mAlmx_Pkey; }
  // The key of the chosen template entry; empty for the prompt entry.
  std::string chosen_template_key() const;
  // The session whose work rows this form's prints write.
  std::string work_session() const;

  ui::CodeDescription perProduto{this, "perProduto"};
  ui::NumericEdit txtQtde{this, "txtQtde", 0};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::ComboBox cboModelo{this, "cboModelo", ui::vbComboDropdownList};
  ui::Panel panMemo{this, "panMemo"};
  ui::ReportControl rptEtiq{this, "rptEtiq"};
  ui::Label lblQtde_Registros{this, "lblQtde_Registros", "0 Registros encontrados..."};
  ui::Frame grpNumero_Serie{this, "grpNumero_Serie", "Busca por N° de Série"};
  ui::TextBox txtNumero_Serie{this, "txtNumero_Serie"};
  ui::Frame grpNota_Fiscal{this, "grpNota_Fiscal", "Busca por N° Nota/DANFE de Entrada"};
  ui::TextBox txtNumero_Fiin{this, "txtNumero_Fiin"};
  ui::CommandButton cmdBuscar_Danfe{this, "cmdBuscar_Danfe", "Buscar"};
  ui::Frame grpPrecos_Alterados{this, "grpPrecos_Alterados", "Preços Alterados entre:"};
  ui::DatePicker dtpIniciio{this, "dtpIniciio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::CommandButton cmdPeriodo_Preco_Add{this, "cmdPeriodo_Preco_Add", "Buscar"};
  ui::CommandButton cmdImportar_CSV{this, "cmdImportar_CSV", "Importar CSV"};
  ui::Label lblLabel_Numero{this, "lblLabel_Numero", "Começar da Etiqueta Número:"};
  ui::NumericEdit txtInicio{this, "txtInicio", 0};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 private:
  void Formata_Grid();
  void task(const std::string& instruction, const std::string& content);
  void add_fixed_entries();
  void add_templates(TemplateOffer offer);
  void add_lines(const std::vector<LabelLine>& lines);
  void append_row(const ProductHead& head, const LabelLine& line);
  void refresh_count();
  void set_editing(bool product, bool quantity, bool grid, bool add, bool remove, bool csv);
  void show_start(bool shown);
  void lock_for_prompt();
  void apply_template_use(const TemplateUses& uses);

  // The print run's steps.
  bool build_rows(const TemplateUses& uses, bool custom, std::vector<LabelRow>& rows, int& blank);
  void print_custom(const std::vector<LabelLine>& lines);
  void preview_template(const std::string& file);

  std::vector<std::string> mProdutos;
  std::vector<std::string> mFiou_Pkeys;
  std::vector<std::string> mFiin_Pkeys;
  std::string mProm_Pkey;
  std::string mVivi_Pkey;
  std::string mAlmx_Pkey;
  bool mNao_Recarregar = false;
};

// The main window's command: a fresh form with nothing filled, shown modally.
void show_label_form();

}  // namespace products::labels

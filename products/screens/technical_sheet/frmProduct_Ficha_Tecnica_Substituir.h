// frmProduct_Ficha_Tecnica_Substituir: "Substituição de Componente (Somente em estruturas
// On-Line)". Shows a component and every sheet line that uses it; the user picks the new
// component, marks the lines and may change their quantities. It writes nothing: the caller
// reads Success, Prod_Pkey_Novo and the marked lines with their quantities, then replaces.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"

namespace products::technical_sheet {

class frmProduct_Ficha_Tecnica_Substituir : public ui::Form {
 public:
  frmProduct_Ficha_Tecnica_Substituir();

  void VoqLoad(const std::string& prod_pkey);
  bool Success() const { return success_; }
  const std::string& Prod_Pkey_Novo() const { return novo_; }
  const std::vector<std::string>& Produtos_Selecionados() const { return selected_; }
  const std::vector<double>& Produtos_Selecionados_Qtde() const { return quantities_; }
  const std::string& old_component() const { return old_; }

  ui::Frame fraAntigo{this, "fraAntigo", "Componente ANTIGO"};
  ui::Label panProduto_Antigo{this, "panProduto_Antigo"};
  ui::Frame fraNovo{this, "fraNovo", "Novo Componente"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Frame fraEstruturas{this, "fraEstruturas", "Estruturas Afetadas"};
  ui::ReportControl rptFicha{this, "rptFicha"};
  ui::Label lblTotal{this, "lblTotal", "Produtos Localizados..."};
  ui::CommandButton cmdPreview{this, "cmdPreview", "Imprimir"};
  ui::CommandButton cmdExportar{this, "cmdExportar", "Exportar"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void Carregar_Estruturas(const std::string& prod_pkey);
  void perProduto_Search(std::string& key, bool& found, int mode);
  void cmdOk_Click();
  void cmdFechar_Click();
  void cmdExportar_Click();
  void cmdPreview_Click();

 private:
  std::string old_;
  std::string novo_;
  std::vector<std::string> selected_;
  std::vector<double> quantities_;
  bool success_ = false;
};

// The product browser's "Substituir Componente": the dialog, the confirmation, and the
// replacement on the on-line lines with its audit event, in one transaction.
void run_component_replacement(const std::string& component_key);

}  // namespace products::technical_sheet

// frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao: the import cost of an outgoing document in
// the installations that work it out from a CSV of the imported parts and their expenses. The
// file's lines are imported, each linked to one item of the document (through the supplier's
// reference of the part number, or by hand), and "Importar" turns them into the unit costs of
// the items' stock movements.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace custom {

class frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao();

  std::string Fiou_Pkey;
  void VoqLoad();

  void cmdAbrir_Click();
  void Carregar_CSV(const std::string& path);
  void rptCSV_RowDblClick(ui::ReportRecord& record);
  void cmdLimpar_Click();
  void cmdSalvar_Click();

  ui::ReportControl rptCSV{this, "rptCSV"};
  ui::CommandButton cmdAbrir{this, "cmdAbrir", "&Abrir"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "Limpar todas a vinculações"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Importar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};

 protected:
  void Form_Load() override;

 private:
  void show_item(ui::ReportRecord& record, const std::string& key, const std::string& code,
                 double sequence, double quantity);
};

// Opens the form on the document, modally (the outgoing document viewer's import-cost
// command in these installations).
void show_import_cost(const std::string& fiou_pkey);

}  // namespace custom

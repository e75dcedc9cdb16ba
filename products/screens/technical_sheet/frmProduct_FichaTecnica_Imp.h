// frmProduct_FichaTecnica_Imp: the list of components a technical sheet imports, read from a
// CSV file (code;quantity) or from cells pasted from a spreadsheet; each code that names a
// product becomes a ticked row. Confirming needs a ticked row. The technical-sheet form keeps
// one instance and only hides it, so the list of the last import is offered again.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "products/technical_sheet/component_list.h"

namespace products::technical_sheet {

class frmProduct_FichaTecnica_Imp : public ui::Form {
 public:
  frmProduct_FichaTecnica_Imp();

  bool Sucess() const { return sucess_; }
  // The ticked rows, top to bottom: product key and quantity.
  struct Marked {
    std::string key;
    double qty = 0;
  };
  std::vector<Marked> marked_rows() const;

  ui::TabControl tabOrigem{this, "tabOrigem", 2};
  ui::Label lblArquivo{this, "lblArquivo"};
  ui::Label panFilename{this, "panFilename"};
  ui::CommandButton cmdFoto_Abrir{this, "cmdFoto_Abrir", "&Abrir Arquivo..."};
  ui::Label lblColar{this, "lblColar"};
  ui::TextBox txtCopiarColar{this, "txtCopiarColar"};
  ui::Timer tmrCopiarColar{this, "tmrCopiarColar", 1000, false};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommonDialog cm{this, "cm"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "&Importar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdFoto_Abrir_Click();
  // Reads the file named in panFilename into the list.
  void Carregar_Arquivo();
  void txtCopiarColar_Change();
  void tmrCopiarColar_Timer();
  void cmdImportar_Click();
  void cmdFechar_Click();

 private:
  void Criar_Colunas();
  void show_rows(const std::vector<ListedProduct>& rows);

  bool sucess_ = false;
};

}  // namespace products::technical_sheet

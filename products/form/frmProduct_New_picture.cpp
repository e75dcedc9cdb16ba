// The product card's pictures and webcam capture.
#include "products/form/frmProduct_New.h"

namespace products {

std::string frmProduct_New::Get_Temp_File_Name() { return {}; }

void frmProduct_New::Load_Pictures(const std::string& /*product_key*/) {}

void frmProduct_New::cmdFoto_Novo_Click(int /*index*/) {}

void frmProduct_New::cmdFoto_Abrir_Click(int /*index*/) {}

void frmProduct_New::cmdCapturar_Webcam_Click(int /*index*/) {}

void frmProduct_New::chkFoto_Redimensionar_Click(int /*index*/) {}

void frmProduct_New::cmdAumentar_Click() {}

void frmProduct_New::Save_Pictures(const std::string& /*product_key*/) {}

}  // namespace products

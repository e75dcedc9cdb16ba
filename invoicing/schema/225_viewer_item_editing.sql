-- The rights the document viewer's item, receivable and stock commands check or ask for: the
-- release of a recalculation of an authorised NF-e and of the unlinking from the sales orders,
-- the forced stock posting, the deletion of a settled receivable and the reversal of a loading
-- list.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, 'frm_ConsultaNotaFiscal',
       description
FROM (VALUES
  ('PODE RECALCULAR NF-E AUTORIZADA', 'Recalcular uma NF-e já autorizada'),
  ('PODE DESATRELAR NOTA FISCAL', 'Desatrelar a nota fiscal de seus pedidos de origem e reabri-los'),
  ('PODE FORÇAR MOVIMENTAÇÃO DE ESTOQUE', 'Forçar a movimentação de estoque dos itens da nota fiscal'),
  ('PODE EXCLUIR DUPLICATA BAIXADA', 'Excluir uma duplicata da nota fiscal que já possui movimentação'),
  ('PODE ESTORNAR ROMANEIO', 'Estornar um romaneio vinculado à nota fiscal')
) AS directive (name, description)
ON CONFLICT (fuse_pkey) DO NOTHING;

-- The import duty figures of an item besides its duty and customs value.
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_ii_valor_base_calculo numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_ii_valor_desp_aduaneiras numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_ii_valor_iof numeric(19,4) DEFAULT 0;

-- The commission on invoicing: one work line per item of the period's sales and return
-- documents, per workstation; and the rate table by product family, average term and item
-- discount that one installation's rates come from (no screen edits it).
ALTER TABLE Fiscal_Document_Out_Comission
  ADD COLUMN IF NOT EXISTS fico_fiot_fkey citext,
  ADD COLUMN IF NOT EXISTS fico_fiot_prod_bar__code citext,
  ADD COLUMN IF NOT EXISTS fico_fiot_prod_desc citext,
  ADD COLUMN IF NOT EXISTS fico_fiot_prod_unit citext,
  ADD COLUMN IF NOT EXISTS fico_fiot_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS fico_fiot_unit_pric numeric(19,4),
  ADD COLUMN IF NOT EXISTS fico_fiou_date timestamp,
  ADD COLUMN IF NOT EXISTS fico_docu_numb citext,
  ADD COLUMN IF NOT EXISTS fico_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS fico_cust_desc citext,
  ADD COLUMN IF NOT EXISTS fico_tipo citext,
  ADD COLUMN IF NOT EXISTS fico_sell_fkey citext,
  ADD COLUMN IF NOT EXISTS fico_base_comi numeric,
  ADD COLUMN IF NOT EXISTS fico_aliq_comi numeric,
  ADD COLUMN IF NOT EXISTS fico_valo_comi numeric,
  ADD COLUMN IF NOT EXISTS fico_comp_name citext,
  ADD COLUMN IF NOT EXISTS fico_fiou_valu numeric(19,4);
CREATE INDEX IF NOT EXISTS fiscal_document_out_comission_workstation
  ON Fiscal_Document_Out_Comission (fico_comp_name, fico_sell_fkey);

CREATE TABLE IF NOT EXISTS QIX_FamilyL1_Tabela_Comissao (
  fal1c_pkey citext PRIMARY KEY DEFAULT NEWID(),
  fal1c_fal1_fkey citext,
  fal1c_prazo_medio numeric(19,4),
  fal1c_desconto_maximo numeric(19,4),
  fal1c_aliquota_comissao numeric(19,4)
);
CREATE INDEX IF NOT EXISTS qix_familyl1_tabela_comissao_family
  ON QIX_FamilyL1_Tabela_Comissao (fal1c_fal1_fkey);

-- What the rates of that installation read and write on documents and families.
ALTER TABLE FamilyL3 ADD COLUMN IF NOT EXISTS fal3_fal1_code citext;
ALTER TABLE Fiscal_Document_Out ADD COLUMN IF NOT EXISTS fiou_jo31 citext;

-- The item dialog of an outgoing document: the columns it shows and writes that no earlier
-- screen wrote (the code benefit, the returned share, the ST charged before and the consumer
-- rate), and the import tax's base, customs expenses and IOF.
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_cBenef citext,
  ADD COLUMN IF NOT EXISTS fiot_pDevol numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_icms_vBCSTRet numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_icms_pST numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_icms_vICMSSTRet numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_ii_valor_base_calculo numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_ii_valor_desp_aduaneiras numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_ii_valor_iof numeric(19,4) DEFAULT 0;

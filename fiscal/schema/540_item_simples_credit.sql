-- The ICMS credit a Simples Nacional issuer transfers on an outgoing item (CSOSN 101, 201 and a
-- 900 with credit): its rate and value as the tax calculation gives them, written into the
-- NF-e's pCredSN and vCredICMSSN.
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_icms_pCredSN numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_icms_vCredICMSSN numeric(19,4) DEFAULT 0;

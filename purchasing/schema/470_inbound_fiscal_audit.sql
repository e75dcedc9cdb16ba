-- The fiscal audit of an inbound document: whether its emitter is under the Simples Nacional
-- (its ICMS credit then comes from the rate the emitter transfers), and whether the audit
-- marked it validated for the fiscal bookkeeping.
ALTER TABLE Fiscal_Document_In
  ADD COLUMN IF NOT EXISTS fiin_simples_nacional smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiin_fiscal_validado smallint DEFAULT 0;

-- The rates of the credits the audit books beside their bases and values, in percent.
ALTER TABLE Fiscal_Document_In_Item
  ADD COLUMN IF NOT EXISTS fiit_icms_credito_aliquota numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_ipi_credito_aliquota numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_pis_credito_aliquota numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiit_cofins_credito_aliquota numeric(19,4) DEFAULT 0;

-- Whether an ICMS situation grants the buyer a credit: the ICMS is charged on the operation.
ALTER TABLE Situacao_Tributaria ADD COLUMN IF NOT EXISTS sitr_credito smallint DEFAULT 0;
UPDATE Situacao_Tributaria SET sitr_credito = 1
 WHERE sitr_pkey IN ('00', '10', '20', '70', '90') AND COALESCE(sitr_credito, 0) = 0;

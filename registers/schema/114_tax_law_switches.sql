-- Choices the tax law leaves to the operation, kept on its movement type and fiscal history.
-- moty_ipi_base_frete_informado: 1 keeps the IPI base of goods less discount with the freight
-- only when moty_frete_ipi says so; 0 (the common case) takes freight, insurance and other
-- expenses into the IPI base.
-- moty_csosn_900_credito: a Simples issuer's CSOSN 900 item carries the ICMS credit it may pass
-- on (1, the common case of a sale to a contributor) or none (0).
ALTER TABLE Moviment_Type
  ADD COLUMN IF NOT EXISTS moty_ipi_base_frete_informado smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS moty_csosn_900_credito smallint NOT NULL DEFAULT 1;

-- The share of the operation's ICMS that a CST 51 item defers, in percent; NULL defers it whole.
ALTER TABLE Historicos_Fiscais
  ADD COLUMN IF NOT EXISTS hifs_icms_perc_diferimento numeric(19,4);

-- The instalments a staged NF-e bills (its cobr/dup groups): number, due date and value, so
-- that the inbound document filled from the NF-e carries the payables the supplier billed.
CREATE TABLE IF NOT EXISTS NFE_Dup (
  dup_ide_id bigint NOT NULL,
  dup_sequ integer NOT NULL,
  dup_nDup varchar(60),
  dup_dVenc timestamp,
  dup_vDup numeric(19,4)
);
CREATE INDEX IF NOT EXISTS nfe_dup_ide ON NFE_Dup (dup_ide_id);

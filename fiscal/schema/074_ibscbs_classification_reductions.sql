-- What a classification means for an item: whether it carries the regular-taxation group and
-- the reductions, in percent, of the IBS and CBS rates.
ALTER TABLE SPED_NFe_cClassTrib_IBS_CBS
  ADD COLUMN IF NOT EXISTS cltrib_ind_gTribRegular smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cltrib_pRedIBS numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cltrib_pRedCBS numeric(9,4) DEFAULT 0;

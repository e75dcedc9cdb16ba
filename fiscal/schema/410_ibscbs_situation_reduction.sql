-- Whether an IBS/CBS tax situation admits the rate-reduction group of an item: the situations
-- of reduced rates do.
ALTER TABLE SPED_NFe_CST_IBS_CBS ADD COLUMN IF NOT EXISTS cstic_ind_gRed smallint DEFAULT 0;
UPDATE SPED_NFe_CST_IBS_CBS SET cstic_ind_gRed = 1
  WHERE cstic_id IN ('011', '200', '210') AND cstic_ind_gRed = 0;

-- How each destination state computes the DIFAL of a sale to a buyer who is not an ICMS
-- contributor: dfuf_base_dupla = 1 takes the double base (the destination's internal rate
-- computed inside the price: (value - origin ICMS) / (1 - internal rate)); 0, and any state
-- without a row, takes the single base (the operation's value). Seeded with the states whose
-- published rules take the double base for non-contributors; a company corrects a row as its
-- state's rule changes.
CREATE TABLE IF NOT EXISTS DIFAL_Base_UF (
  dfuf_uf citext PRIMARY KEY,
  dfuf_base_dupla smallint NOT NULL DEFAULT 0
);

INSERT INTO DIFAL_Base_UF (dfuf_uf, dfuf_base_dupla) VALUES
  ('AL', 1), ('BA', 1), ('GO', 1), ('MG', 1), ('PA', 1), ('PB', 1), ('PE', 1), ('PI', 1),
  ('PR', 1)
ON CONFLICT (dfuf_uf) DO NOTHING;

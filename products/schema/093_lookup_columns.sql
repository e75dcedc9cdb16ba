-- What the product card's look-ups read beyond the columns known so far: the manufacturer's
-- own code (its key is the company code followed by it), and the list of services of the
-- municipal service tax that a service product names.
ALTER TABLE Factory ADD COLUMN IF NOT EXISTS fact_code citext;

CREATE TABLE IF NOT EXISTS Lista_Servicos (
  lisv_pkey citext PRIMARY KEY,
  lisv_descricao citext
);

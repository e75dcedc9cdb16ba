-- Keys of the products the system generates from others ("##" and 14 digits): the core's
-- numbering reads the highest from the end of this index.
CREATE INDEX IF NOT EXISTS product_generated_key
  ON Product (voq_digit_number(substr(prod_pkey::text, 3)));

-- The branches a movement type is offered at: a type without rows here is offered at every
-- branch. Only read so far (the KRT price page of the product search lists the types of a
-- branch); the movement type register does not write it yet.
CREATE TABLE IF NOT EXISTS Moviment_Type_Site (
  motys_moty_fkey citext NOT NULL,
  motys_site citext NOT NULL,
  PRIMARY KEY (motys_moty_fkey, motys_site)
);

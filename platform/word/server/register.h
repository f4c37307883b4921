#pragma once
// Joins the engine to the automation registry as "Word.Application": every
// CreateObject of that class starts a new, hidden instance with no document.
namespace word::server {

void RegisterWordApplication();

}  // namespace word::server

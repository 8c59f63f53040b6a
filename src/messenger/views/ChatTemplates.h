/** @file ChatTemplates.h The view templates of the messenger screen, the chat view, the photo gallery and album,
 * and the chat-item, chat-reward and memory-slot popups. */
#pragma once

#include "platform/scene/Templates.h"
#include "ui/popups/PrefabsManager.h"

namespace UI {

/**
 * Registers the chat view's parts, the tab, the gallery page and the album cells, and binds the kinds
 * Messenger, PhotoGallery, PhotosAlbum, PhotosAlbum2, PhotosAlbum3, ChatItemsList, RewardsFromChat and
 * BuyMemorySlots in `catalogue`.
 */
void RegisterChatTemplates(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI

/*
 * Hands the class descriptions of the engine's and the game's components to a registry supplied by
 * the caller. One function does it all: it walks a fixed list of StaticInfo() results and adds
 * them one after another, keeping no state of its own. The list runs from engine components and
 * widgets through the game manager and its parts to the player, scenery, wildlife and family
 * classes. The caller owns the registry, and a class left out of the list is not added by this
 * function.
 */
#include "game/registry.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/effects.h"
#include "engine/look.h"
#include "engine/physics/ground.h"
#include "engine/physics/rigidbody.h"
#include "engine/rating_prompt.h"
#include "engine/scatter.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "family/mate_follow_behavior.h"
#include "family/mate_idle_behavior.h"
#include "game/sim_manager.h"
#include "scenery/sky.h"
#include "scenery/asynch_load_level_handler.h"
#include "family/collectable_fossil.h"
#include "player/mobile_varrow_camera.h"
#include "player/player_attack_detect_script.h"
#include "player/player_controller.h"
#include "scenery/rotate.h"
#include "scenery/rotate_constantly.h"
#include "scenery/run_texture.h"
#include "scenery/set_sorting_layer.h"
#include "player/skill_button.h"
#include "scenery/smooth_follow.h"
#include "scenery/smooth_follow_horizontal.h"
#include "scenery/smooth_look_at.h"
#include "scenery/smooth_look_at_horizontal.h"
#include "scenery/terrain_rand.h"
#include "wildlife/constant_enemy_spawner.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/fish_script.h"
#include "wildlife/perimeter_detection_script.h"
#include "wildlife/proximity_enemy_spawner.h"

// A new component class needs two things here: an entry in the list, and an include that declares
// it. Some entries, such as BearVitals and Menus, have no header of their own among the includes
// above, so their declarations arrive through another header; trimming an include can therefore
// break an entry that seems unrelated to it. Nested records such as Menus::DinoInfo don't belong
// in the list, because they describe themselves through Fields() as a RecordInfo and not as a
// ClassInfo.
void RegisterGameClasses(engine::ComponentRegistry& registry) {
    // The braced list holds pointers because it can't hold references, and its entries must all
    // have the same pointer type for the loop to compile. StaticInfo() returns a reference, so the
    // & takes the address of the description itself and nothing is copied into the list. For
    // Menus, info points at the object Menus::StaticInfo() returned, and *info passes that same
    // object to Add. Nothing here filters repeats, so a class listed twice would be added twice.
    for (const engine::ClassInfo* info : {
             &engine::Animation::StaticInfo(),
             &engine::AudioSource::StaticInfo(),
             &engine::Rigidbody::StaticInfo(),
             &engine::GroundHeightField::StaticInfo(),
             &engine::SphereCollider::StaticInfo(),
             &engine::CapsuleCollider::StaticInfo(),
             &engine::BoxCollider::StaticInfo(),
             &engine::ParticleEffect::StaticInfo(),
             &engine::Light::StaticInfo(),
             &engine::Camera::StaticInfo(),
             &engine::Look::StaticInfo(),
             &engine::Scatter::StaticInfo(),
             &engine::RatingPrompt::StaticInfo(),
             &engine::Widget::StaticInfo(),
             &engine::Panel::StaticInfo(),
             &engine::Label::StaticInfo(),
             &engine::Slider::StaticInfo(),
             &engine::Sprite::StaticInfo(),
             &engine::Button::StaticInfo(),
             &engine::Joystick::StaticInfo(),
             &engine::FloatingText::StaticInfo(),
             &engine::AlphaTween::StaticInfo(),
             &engine::PositionTween::StaticInfo(),
             &engine::ScaleTween::StaticInfo(),
             &SimManager::StaticInfo(),
             &UiSounds::StaticInfo(),
             &Sky::StaticInfo(),
             &WildlifePools::StaticInfo(),
             &HitDisplay::StaticInfo(),
             &BearVitals::StaticInfo(),
             &BearLevels::StaticInfo(),
             &HudFeedback::StaticInfo(),
             &FamilyState::StaticInfo(),
             &DenAndCave::StaticInfo(),
             &FossilChests::StaticInfo(),
             &Menus::StaticInfo(),
             &GameFlow::StaticInfo(),
             &PlayerController::StaticInfo(),
             &SkillButton::StaticInfo(),
             &MobileVarrowCamera::StaticInfo(),
             &SmoothFollow::StaticInfo(),
             &SmoothFollowHorizontal::StaticInfo(),
             &SmoothLookAtHorizontal::StaticInfo(),
             &SmoothLookAt::StaticInfo(),
             &CollectableFossil::StaticInfo(),
             &AsynchLoadLevelHandler::StaticInfo(),
             &Rotate::StaticInfo(),
             &RotateConstantly::StaticInfo(),
             &RunTexture::StaticInfo(),
             &SetSortingLayer::StaticInfo(),
             &TerrainRand::StaticInfo(),
             &ProximityEnemySpawner::StaticInfo(),
             &ConstantEnemySpawner::StaticInfo(),
             &EnemyBehaviorController::StaticInfo(),
             &EnemyIdleBehavior::StaticInfo(),
             &FishScript::StaticInfo(),
             &EnemyEvasiveBehavior::StaticInfo(),
             &PerimeterDetectionScript::StaticInfo(),
             &EnemyAggressiveScript::StaticInfo(),
             &PlayerAttackDetectScript::StaticInfo(),
             &MateBehaviorController::StaticInfo(),
             &MateAggressiveScript::StaticInfo(),
             &MateFollowBehavior::StaticInfo(),
             &MateIdleBehavior::StaticInfo(),
         })
        registry.Add(*info);
}
